#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Told when a press lands on the object or a child without a handler of its own.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace engine
