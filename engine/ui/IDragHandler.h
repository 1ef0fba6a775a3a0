#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Told on every move of a drag this object began, also outside the object.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
