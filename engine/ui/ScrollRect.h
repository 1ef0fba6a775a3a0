#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// A scroll view: dragging moves `content` (its anchoredPosition) inside `viewport` (this
// object's rectangle when empty). Released, the content glides on and slows by
// decelerationRate per second; past an edge, Elastic pulls it back over about
// `elasticity` seconds, Clamped stops it at the edge. All of it runs on the unscaled clock,
// so lists scroll while the game is paused. Every movement raises onValueChanged with the
// normalized position ((0,0) = bottom-left, (1,1) = top-right of the scroll range).
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    ENGINE_COMPONENT(ScrollRect)
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    // The fraction of velocity left after one second of gliding.
    float decelerationRate = 0.135f;
    // Canvas units per wheel step.
    float scrollSensitivity = 30.f;
    UiEvent<glm::vec2> onValueChanged;

    // Canvas units per second.
    glm::vec2 velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = glm::vec2(0.f); }
    bool isDragging() const { return dragging_; }

    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);

    // The content's bounds and the view's, in the view's local units.
    Rect ContentBounds() const;
    Rect ViewBounds() const;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void VisitRefs(RefRemapper& r) override;

private:
    const RectTransform* ViewRect() const;
    // How far the content must move to sit inside the view, if it moved by delta first.
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentAnchoredPosition(glm::vec2 position);
    void SetNormalizedAxis(int axis, float value);
    void NotifyIfMoved();

    bool dragging_ = false;
    glm::vec2 velocity_{0.f};
    glm::vec2 pointerStartLocal_{0.f};
    glm::vec2 contentStartPosition_{0.f};
    glm::vec2 prevPosition_{0.f};
    Rect lastContentBounds_;
    Rect lastViewBounds_;
    bool haveLast_ = false;
};

}  // namespace engine
