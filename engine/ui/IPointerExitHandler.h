#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Told when the pointer leaves the object and all its children.
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

}  // namespace engine
