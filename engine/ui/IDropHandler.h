#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Told when a drag is released over this object.
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& eventData) = 0;
};

}  // namespace engine
