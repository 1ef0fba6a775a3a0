#pragma once
#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

// One pointer's state as handlers see it. Positions are screen pixels (origin top-left,
// y down). Mouse buttons use negative ids, touches their finger number.
class PointerEventData : public BaseEventData {
public:
    static constexpr int kMouseLeft = -1;
    static constexpr int kMouseRight = -2;
    static constexpr int kMouseMiddle = -3;

    int pointerId = kMouseLeft;
    glm::vec2 position{0.f};
    // Movement since the previous event of this pointer.
    glm::vec2 delta{0.f};
    glm::vec2 pressPosition{0.f};
    glm::vec2 scrollDelta{0.f};
    // Quick successive clicks on the same object count up: 1, 2, 3...
    int clickCount = 0;
    // Unscaled time of the last press.
    double clickTime = 0.0;
    bool eligibleForClick = false;
    bool dragging = false;
    // A drag handler may clear this in OnInitializePotentialDrag to start dragging at once.
    bool useDragThreshold = true;

    // What the pointer is over, what took the press (the down or click handler), the object
    // that was actually hit at the press, and what takes the drag.
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> lastPress;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool IsPointerMoving() const { return delta.x != 0.f || delta.y != 0.f; }
};

}  // namespace engine
