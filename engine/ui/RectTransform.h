#pragma once
#include <array>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

namespace engine {

class Camera;

// The placement of a UI element inside its parent's rectangle. The size is the anchors'
// span of the parent rectangle plus sizeDelta; anchoredPosition is the pivot's offset
// from the anchor point (the anchors' box at the pivot's fraction). The local origin is
// the pivot, so rect() is relative to it and localScale/rotation act about the pivot.
// Transform::localPosition is an extra offset added after the layout (tweens and shakes
// move it). A root canvas's rectangle always covers the whole canvas, its bottom-left at
// the parent's origin: canvas space has its origin bottom-left, y up, in canvas units.
// A RectTransform whose parent is not one lays out against the whole canvas.
class RectTransform : public Transform {
    ENGINE_COMPONENT(RectTransform)
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other) = default;

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.f, 0.f};
    glm::vec2 sizeDelta{100.f, 100.f};

    // The rectangle in local units, relative to the pivot.
    Rect rect() const;
    // The rectangle this one lays out against, in the parent's local units.
    Rect ParentRect() const;
    // localToWorldMatrix(), computed in one walk up the parents (use this in hot loops).
    glm::mat4 WorldMatrix() const;
    // Corners in canvas units: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(std::array<glm::vec3, 4>& corners) const;
    // Axis-aligned bounds of the corners in canvas units.
    Rect WorldRect() const;
    // Corners in screen pixels (origin top-left, y down), in the same order as the world ones.
    void GetScreenCorners(std::array<glm::vec2, 4>& corners) const;
    // Axis-aligned bounds in screen pixels.
    Rect ScreenRect() const;
    // The centre of the rectangle on screen (where a bot taps it).
    glm::vec2 ScreenCenter() const;

    // A screen pixel to local units (relative to the pivot); false when the rectangle's
    // plane is seen edge-on.
    bool ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;
    // The same, in the shape drag code expects; the camera is unused for screen-space canvases.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                   const Camera* eventCamera, glm::vec2& localPoint);

    // Edge offsets from the anchors (lower-left and upper-right corners).
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);
    // Sets the size along one axis (0 = x, 1 = y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Stretches to the parent's rectangle with no margins.
    void StretchToParent();

    // A new object under `parent` whose rectangle is anchored and pivoted at `anchor` of the
    // parent's (0,0 lower left, 1,1 upper right), `position` away from there, `size` big.
    static RectTransform& Create(Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                                 glm::vec2 size);

    // True when this transform carries a canvas with no canvas above it.
    bool IsRootCanvas() const;

protected:
    glm::vec3 LayoutOffset() const override;
    bool FollowsLayout() const override { return true; }

private:
    // World matrix and local rectangle in one walk up the parents (the Transform path
    // recomputes every parent's layout at each level).
    void ComputeLayout(glm::mat4& world, Rect& localRect, bool& canvasAbove) const;
    static bool ScreenPointToLocal(const glm::mat4& world, glm::vec2 screenPoint, glm::vec2& localPoint);
};

// The RectTransform of a component's object, or null when it has a plain transform.
RectTransform* RectTransformOf(const Component& c);

}  // namespace engine
