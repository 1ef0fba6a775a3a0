/*
 * Decides whether a screen point hits a graphic, and reports to Canvas when graphics come and go.
 * Raycast combines the graphic's own state and rectangle, the clip from GetScreenClipRect, the
 * overridable RaycastFilter and the filters found on the way up to the root; one refusal makes it
 * a miss.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A behaviour must be enabled and on an active object; for a plain component only its object's
// state counts.
bool IsLive(const Component& c) {
    if (c.IsBehaviour()) return static_cast<const Behaviour&>(c).isActiveAndEnabled();
    return c.HasGameObject() && c.gameObject().activeInHierarchy();
}

}  // namespace

// A canvas keeps its graphics in tree order: one that comes or goes changes that order.
Graphic::Graphic(Kind kind) : kind_(kind) { Canvas::TreeChanged(); }

// A copy is one more graphic, so it reports the change just as a new one does.
Graphic::Graphic(const Graphic& other)
    : Behaviour(other), color(other.color), raycastTarget(other.raycastTarget), tint(other.tint), kind_(other.kind_) {
    Canvas::TreeChanged();
}

Graphic::~Graphic() { Canvas::TreeChanged(); }

RectTransform* Graphic::rectTransform() const { return RectTransformOf(*this); }

Canvas* Graphic::canvas() const { return HasGameObject() ? Canvas::FindCanvasAbove(gameObject()) : nullptr; }

bool Graphic::RaycastFilter(glm::vec2 /*screenPoint*/) const { return true; }

bool Graphic::Raycast(glm::vec2 screenPoint) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    const RectTransform* rt = rectTransform();
    if (!rt || !rt->ContainsScreenPoint(screenPoint)) return false;
    if (Rect clip; GetScreenClipRect(clip) && !clip.Contains(screenPoint)) return false;
    if (!RaycastFilter(screenPoint)) return false;
    // A filter above the graphic vetoes its children too: a dragged icon lets rays through
    // with everything it carries.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c.get());
            if (filter && IsLive(*c) && !filter->IsRaycastLocationValid(screenPoint, nullptr)) return false;
        }
    }
    return true;
}

// Nested masks intersect: spans 0 to 100 and 50 to 200 leave 50 to 100. The first live mask
// overwrites clip, so the caller need not initialise it; on false, clip is left untouched.
bool Graphic::GetScreenClipRect(Rect& clip) const {
    bool any = false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const RectMask2D* mask = t->gameObject().GetComponent<RectMask2D>();
        if (!mask || !mask->isActiveAndEnabled()) continue;
        const Rect r = mask->ScreenClipRect();
        clip = any ? clip.Intersect(r) : r;
        any = true;
    }
    return any;
}

}  // namespace engine
