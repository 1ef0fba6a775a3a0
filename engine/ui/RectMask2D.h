#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/Rect.h"

namespace engine {

// Clips the drawing and the pointer hits of everything below it to its own rectangle
// (a scroll view's viewport).
class RectMask2D : public Behaviour {
    ENGINE_COMPONENT(RectMask2D)
public:
    // The clip in screen pixels; empty when the object has no RectTransform.
    Rect ScreenClipRect() const;
};

}  // namespace engine
