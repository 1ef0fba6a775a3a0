/*
 * Derives the clip from the current layout at each call; a rotated rectangle clips by its bounding
 * box.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"

namespace engine {

Rect RectMask2D::ScreenClipRect() const {
    const RectTransform* rt = RectTransformOf(*this);
    return rt ? rt->ScreenRect() : Rect();
}

}  // namespace engine
