/*
 * Lays out UI rectangles on demand: size and matrix are derived from the anchors, pivot, sizeDelta
 * and parent chain at each call, and no result is stored. ComputeLayout yields matrix, rectangle
 * and canvas state in one pass, and the corner, screen and hit-test methods build on it. rect()
 * and LayoutOffset() repeat its formulas separately, so a change to one route must be made in the
 * other. A root canvas takes the canvas size and ignores its anchors.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* RectTransformOf(const Component& c) {
    return c.HasGameObject() ? dynamic_cast<RectTransform*>(&c.transform()) : nullptr;
}

// A canvas nested below another is not a root and is laid out by its anchors like any other
// rectangle.
bool RectTransform::IsRootCanvas() const {
    if (!HasGameObject() || !Canvas::CanvasOn(gameObject())) return false;
    for (Transform* p = parent(); p; p = p->parent())
        if (Canvas::CanvasOn(p->gameObject())) return false;
    return true;
}

Rect RectTransform::ParentRect() const {
    if (const auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    const glm::vec2 size = Canvas::CanvasSize();
    return {0.f, 0.f, size.x, size.y};
}

Rect RectTransform::rect() const {
    glm::vec2 size;
    if (IsRootCanvas()) {
        size = Canvas::CanvasSize();
    } else {
        const Rect parentRect = ParentRect();
        // Anchors 0 to 1 in a parent 300 wide with sizeDelta.x -20 give a width of 280. The result
        // is relative to the pivot, so pivot.x 0.5 puts the left edge at -140.
        size = parentRect.size() * (anchorMax - anchorMin) + sizeDelta;
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

glm::vec3 RectTransform::LayoutOffset() const {
    if (IsRootCanvas()) return glm::vec3(pivot * Canvas::CanvasSize(), 0.f);
    const Rect parentRect = ParentRect();
    // parentRect.min() is relative to the parent's pivot: a parent 200 wide with pivot 0.5 starts
    // at -100, so anchors at 1 give x = 100. localPosition is not included here.
    const glm::vec2 anchorPoint = parentRect.min() + parentRect.size() * (anchorMin + (anchorMax - anchorMin) * pivot);
    return glm::vec3(anchorPoint + anchoredPosition, 0.f);
}

// The incoming canvasAbove is never read: the topmost call sets it. On return from the parent's
// call it tells whether a canvas sits at or above the parent, which spares a separate walk at each
// level.
void RectTransform::ComputeLayout(glm::mat4& world, Rect& localRect, bool& canvasAbove) const {
    glm::mat4 parentWorld(1.f);
    Rect parentRect;
    const Transform* p = parent();
    if (const auto* prt = dynamic_cast<const RectTransform*>(p)) {
        prt->ComputeLayout(parentWorld, parentRect, canvasAbove);
    } else {
        const glm::vec2 size = Canvas::CanvasSize();
        parentRect = {0.f, 0.f, size.x, size.y};
        canvasAbove = false;
        // A plain transform has no layout to report, so the chain above it is searched for a
        // canvas here.
        for (const Transform* t = p; t; t = t->parent()) {
            if (Canvas::CanvasOn(t->gameObject())) {
                canvasAbove = true;
                break;
            }
        }
        if (p) parentWorld = p->localToWorldMatrix();
    }
    const bool hasCanvas = HasGameObject() && Canvas::CanvasOn(gameObject());
    glm::vec2 size, origin;
    if (hasCanvas && !canvasAbove) {
        size = Canvas::CanvasSize();
        origin = pivot * size;
    } else {
        size = parentRect.size() * (anchorMax - anchorMin) + sizeDelta;
        origin =
            parentRect.min() + parentRect.size() * (anchorMin + (anchorMax - anchorMin) * pivot) + anchoredPosition;
    }
    // This has to follow the root test, which must know about the parents alone; the children need
    // this object counted in.
    canvasAbove = canvasAbove || hasCanvas;
    localRect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // The pivot is the local origin, so rotation and scale turn and grow the rectangle around it.
    glm::mat4 local =
        glm::translate(glm::mat4(1.f), glm::vec3(origin, 0.f) + localPosition()) * glm::mat4_cast(localRotation());
    world = parentWorld * glm::scale(local, localScale());
}

glm::mat4 RectTransform::WorldMatrix() const {
    Rect r;
    glm::mat4 m;
    bool above = false;
    ComputeLayout(m, r, above);
    return m;
}

void RectTransform::GetWorldCorners(std::array<glm::vec3, 4>& corners) const {
    Rect r;
    glm::mat4 m;
    bool above = false;
    ComputeLayout(m, r, above);
    // The order is bottom-left, top-left, top-right, bottom-right along the local axes, before any
    // rotation.
    corners[0] = glm::vec3(m * glm::vec4(r.xMin(), r.yMin(), 0.f, 1.f));
    corners[1] = glm::vec3(m * glm::vec4(r.xMin(), r.yMax(), 0.f, 1.f));
    corners[2] = glm::vec3(m * glm::vec4(r.xMax(), r.yMax(), 0.f, 1.f));
    corners[3] = glm::vec3(m * glm::vec4(r.xMax(), r.yMin(), 0.f, 1.f));
}

Rect RectTransform::WorldRect() const {
    std::array<glm::vec3, 4> c;
    GetWorldCorners(c);
    glm::vec2 lo(c[0]), hi(c[0]);
    for (const auto& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return Rect::MinMax(lo, hi);
}

void RectTransform::GetScreenCorners(std::array<glm::vec2, 4>& corners) const {
    std::array<glm::vec3, 4> c;
    GetWorldCorners(c);
    for (size_t i = 0; i < 4; ++i) corners[i] = Canvas::CanvasToScreen(glm::vec2(c[i]));
}

Rect RectTransform::ScreenRect() const {
    std::array<glm::vec2, 4> c;
    GetScreenCorners(c);
    // Minimum and maximum are taken again after conversion because y flips: the lowest canvas
    // corner has the largest screen y.
    glm::vec2 lo(c[0]), hi(c[0]);
    for (const auto& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo, hi);
}

glm::vec2 RectTransform::ScreenCenter() const {
    Rect r;
    glm::mat4 m;
    bool above = false;
    ComputeLayout(m, r, above);
    return Canvas::CanvasToScreen(glm::vec2(m * glm::vec4(r.center(), 0.f, 1.f)));
}

bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const {
    Rect r;
    glm::mat4 m;
    bool above = false;
    ComputeLayout(m, r, above);
    return ScreenPointToLocal(m, screenPoint, localPoint);
}

bool RectTransform::ScreenPointToLocal(const glm::mat4& world, glm::vec2 screenPoint, glm::vec2& localPoint) {
    // Cast a ray along the canvas normal and meet the rectangle's plane (local z = 0), so
    // rectangles tilted in 3D still map correctly.
    const glm::vec2 w = Canvas::ScreenToCanvas(screenPoint);
    const glm::mat4 inv = glm::inverse(world);
    const glm::vec3 origin(inv * glm::vec4(w, 0.f, 1.f));
    const glm::vec3 dir(inv * glm::vec4(0.f, 0.f, 1.f, 0.f));
    // The ray runs along the plane, as for a rectangle seen edge-on, so there is a point to return
    // only if it already lies in that plane.
    if (std::abs(dir.z) < 1e-6f) {
        if (std::abs(origin.z) > 1e-4f) return false;
        localPoint = glm::vec2(origin);
        return true;
    }
    // Solves origin.z + t * dir.z = 0. A negative t is accepted, so a plane on either side of the
    // canvas is met.
    const float t = -origin.z / dir.z;
    localPoint = glm::vec2(origin + dir * t);
    // A zero scale makes the matrix singular, and the non-finite values its inverse can hold are
    // reported as a miss.
    return std::isfinite(localPoint.x) && std::isfinite(localPoint.y);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    Rect r;
    glm::mat4 m;
    bool above = false;
    ComputeLayout(m, r, above);
    glm::vec2 local;
    return ScreenPointToLocal(m, screenPoint, local) && r.Contains(local);
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                       const Camera* /*eventCamera*/, glm::vec2& localPoint) {
    return rect.ScreenPointToLocalPoint(screenPoint, localPoint);
}

// The offsets run from the anchor corners to the matching rectangle corners; the parent's size
// cancels out.
glm::vec2 RectTransform::offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.f) - pivot); }

// The opposite corner stays put. With sizeDelta 100, pivot 0.5 and position 0, changing the offset
// from -50 to -30 gives sizeDelta 80 and position 10, and offsetMax remains 50.
void RectTransform::SetOffsetMin(glm::vec2 v) {
    const glm::vec2 offset = v - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += offset * (glm::vec2(1.f) - pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    const glm::vec2 offset = v - offsetMax();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const float parentSize = ParentRect().size()[axis];
    // Solves the size formula of rect() for sizeDelta: 100 wide in a 300-wide parent with anchors
    // 0 to 1 needs -200. The position is untouched, so the rectangle resizes around its pivot.
    sizeDelta[axis] = size - parentSize * (anchorMax[axis] - anchorMin[axis]);
}

RectTransform& RectTransform::Create(Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                                     glm::vec2 size) {
    auto& rt = GameObject::Create(name, &parent).AddComponent<RectTransform>();
    // One point serves as both anchors and pivot: (1, 1) ties the new top-right corner to the
    // parent's. Equal anchors also make size the actual size.
    rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}

// The pivot, rotation and scale are kept; with a zero sizeDelta any pivot gives the same
// rectangle.
void RectTransform::StretchToParent() {
    anchorMin = glm::vec2(0.f);
    anchorMax = glm::vec2(1.f);
    anchoredPosition = glm::vec2(0.f);
    sizeDelta = glm::vec2(0.f);
}

}  // namespace engine
