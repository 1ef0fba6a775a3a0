#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Told when a mouse wheel turns over the object; scrollDelta holds the turn.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

}  // namespace engine
