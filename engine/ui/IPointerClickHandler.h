#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Told when a press and its release both land on this object; clickCount counts
// quick repeats.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
