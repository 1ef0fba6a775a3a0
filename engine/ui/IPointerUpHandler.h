#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Told when the press this object took is released, wherever the pointer is then.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine
