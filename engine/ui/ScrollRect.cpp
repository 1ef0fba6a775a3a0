/*
 * Moves a content rectangle inside a view rectangle by drag, wheel, glide or direct calls. The
 * pointer handlers and Update propose a new anchoredPosition, CalculateOffset measures how far
 * that would leave the content from its resting range, and movementType decides whether the excess
 * is stretched, cut off or ignored. NotifyIfMoved then compares the bounds with the last recorded
 * ones and raises onValueChanged when they differ. OnDrag does nothing until OnBeginDrag has
 * succeeded; while dragging_ is set, Update leaves the position alone and only samples velocity_,
 * which drives the glide after release.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// How far past an edge a drag shows for `overStretch` of pointer travel: less and less
// the further it goes, never more than the view's size.
float RubberDelta(float overStretch, float viewSize) {
    // A view without size gives no scale to stretch over, and the next line would divide by zero.
    if (viewSize <= 0.f) return 0.f;
    // Example: 100 units of travel past the edge of a 100-unit view give (1 - 1 / 1.55) * 100, so
    // about 35.5 units show.
    const float mag = (1.f - 1.f / (std::abs(overStretch) * 0.55f / viewSize + 1.f)) * viewSize;
    return overStretch < 0.f ? -mag : mag;
}

// A critically damped spring towards target that takes about smoothTime to settle.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.f) == (result > target)) {
        result = target;
        velocity = 0.f;
    }
    return result;
}

bool IsPrimary(const PointerEventData& e) {
    return e.pointerId != PointerEventData::kMouseRight && e.pointerId != PointerEventData::kMouseMiddle;
}

}  // namespace

const RectTransform* ScrollRect::ViewRect() const {
    if (const RectTransform* v = viewport.Get()) return v;
    return RectTransformOf(*this);
}

Rect ScrollRect::ViewBounds() const {
    const RectTransform* view = ViewRect();
    return view ? view->rect() : Rect();
}

// Takes the content's corners through the inverse of the view's matrix, so scaled or nested
// content is still measured in the view's own units. Without a view or content the result is a
// default Rect.
Rect ScrollRect::ContentBounds() const {
    const RectTransform* view = ViewRect();
    const RectTransform* c = content.Get();
    if (!view || !c) return {};
    std::array<glm::vec3, 4> corners;
    c->GetWorldCorners(corners);
    const glm::mat4 toView = glm::inverse(view->WorldMatrix());
    // Starts inside out so that the first corner replaces both limits.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const auto& w : corners) {
        const glm::vec2 p(toView * glm::vec4(w, 1.f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo, hi);
}

// Returns the correction to add to a proposed move, zero on an axis that is locked or already in
// range. delta is in anchoredPosition units and is added straight to view units, so the two are
// taken to have the same scale and direction.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.f);
    const RectTransform* c = content.Get();
    if (movementType == MovementType::Unrestricted || !c) return offset;
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        float lo = bounds.min()[axis] + delta[axis];
        float hi = bounds.max()[axis] + delta[axis];
        const float viewLo = view.min()[axis], viewHi = view.max()[axis];
        // Content shorter than the view rests where its pivot puts it (a list from the top).
        const float spare = (viewHi - viewLo) - (hi - lo);
        // Pads short content to exactly the view's size. Example: content at 20..80 in a view of
        // 0..100 with pivot 1 has 40 spare, becomes -20..80, and gets an offset of 20 that lines
        // its top up with the view's top.
        if (spare > 0.f) {
            lo -= spare * c->pivot[axis];
            hi += spare * (1.f - c->pivot[axis]);
        }
        // After the padding the span is at least as long as the view, so there cannot be a gap at
        // both ends and one branch is enough.
        if (lo > viewLo) {
            offset[axis] = viewLo - lo;
        } else if (hi < viewHi) {
            offset[axis] = viewHi - hi;
        }
    }
    return offset;
}

glm::vec2 ScrollRect::normalizedPosition() const {
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    glm::vec2 n(0.f);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = bounds.size()[axis] - view.size()[axis];
        // With nothing to scroll there is no range to divide by, so the answer is 1 or 0 depending
        // on whether the content starts below the view's lower edge.
        if (hidden <= 0.f) {
            n[axis] = view.min()[axis] > bounds.min()[axis] + 1e-3f ? 1.f : 0.f;
        } else {
            n[axis] = (view.min()[axis] - bounds.min()[axis]) / hidden;
        }
    }
    return n;
}

// The inverse of normalizedPosition: with the view's minimum at 0 and 200 hidden, 0.75 puts the
// content's minimum at -150. It writes anchoredPosition directly, so it also moves an axis that
// horizontal or vertical locks for the user.
void ScrollRect::SetNormalizedAxis(int axis, float value) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    const float hidden = bounds.size()[axis] - view.size()[axis];
    const float wantedMin = view.min()[axis] - value * hidden;
    const float move = wantedMin - bounds.min()[axis];
    // Cleared even when no move is needed, or a running glide would carry the content away from
    // the requested place.
    velocity_[axis] = 0.f;
    if (std::abs(move) < 1e-4f) return;
    glm::vec2 p = c->anchoredPosition;
    p[axis] += move;
    c->anchoredPosition = p;
    NotifyIfMoved();
}

// Each axis is measured and reported separately, so listeners may be called twice, the first time
// with only x moved.
void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    SetNormalizedAxis(0, p.x);
    SetNormalizedAxis(1, p.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(0, v); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(1, v); }

// The common exit for drag, wheel and glide: a locked axis keeps its current coordinate whatever
// the caller computed.
void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    if (position == c->anchoredPosition) return;
    c->anchoredPosition = position;
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    const Rect bounds = ContentBounds();
    const Rect view = ViewBounds();
    if (haveLast_ && bounds == lastContentBounds_ && view == lastViewBounds_) return;
    const bool first = !haveLast_;
    // The record is updated before the event goes out, so a listener that moves the content again
    // is compared with the new bounds and the nested calls end once nothing changes.
    haveLast_ = true;
    lastContentBounds_ = bounds;
    lastViewBounds_ = view;
    // The first look only records where things start.
    if (!first) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (!IsPrimary(eventData)) return;
    // A finger on a gliding list stops it.
    velocity_ = glm::vec2(0.f);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    const RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!IsPrimary(eventData) || !isActiveAndEnabled() || !view || !c) return;
    // From where the finger went down, so the content stays under it once past the threshold.
    if (!view->ScreenPointToLocalPoint(eventData.pressPosition, pointerStartLocal_)) return;
    contentStartPosition_ = c->anchoredPosition;
    // Starts the velocity samples here, so movement from before the drag is not counted as finger
    // speed.
    prevPosition_ = c->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    const RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!dragging_ || !IsPrimary(eventData) || !isActiveAndEnabled() || !view || !c) return;
    glm::vec2 local;
    if (!view->ScreenPointToLocalPoint(eventData.position, local)) return;
    // Always worked out from the start of the drag, not added up per event, so rounding and
    // earlier edge corrections do not build up.
    glm::vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    const glm::vec2 offset = CalculateOffset(position - c->anchoredPosition);
    // Puts the content exactly at the edge. Elastic then gives back part of the excess: offset
    // points inwards, so subtracting its damped value moves the content outwards again.
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Rect viewBounds = ViewBounds();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.f) position[axis] -= RubberDelta(offset[axis], viewBounds.size()[axis]);
    }
    SetContentAnchoredPosition(position);
}

// velocity_ is kept on purpose: Update glides on with it.
void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (!IsPrimary(eventData)) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    RectTransform* c = content.Get();
    if (!isActiveAndEnabled() || !c) return;
    glm::vec2 delta = eventData.scrollDelta;
    // A vertical-only list takes a sideways wheel as vertical, and the other way round.
    if (vertical && !horizontal && std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    if (horizontal && !vertical && std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    // Wheel away from the user shows what is above: the content moves down.
    glm::vec2 position = c->anchoredPosition + glm::vec2(delta.x, -delta.y) * scrollSensitivity;
    // Elastic content may be wheeled past the edge here; Update springs it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition);
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEnable() {
    // Forgets the old bounds, so the call below records the current ones without raising the
    // event.
    haveLast_ = false;
    NotifyIfMoved();
}

void ScrollRect::OnDisable() {
    // A drag cut short by disabling does not resume on enabling, because only OnBeginDrag sets
    // dragging_.
    dragging_ = false;
    velocity_ = glm::vec2(0.f);
}

void ScrollRect::Update() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    // The drag velocity below is divided by dt.
    if (dt <= 0.f) return;
    glm::vec2 offset = CalculateOffset(glm::vec2(0.f));
    if (!dragging_ && (offset != glm::vec2(0.f) || velocity_ != glm::vec2(0.f))) {
        glm::vec2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            if (axis == 0 ? !horizontal : !vertical) {
                velocity_[axis] = 0.f;
                continue;
            }
            // Past an edge the spring takes over and starts from the glide's velocity, so a fling
            // runs over the edge smoothly before it returns.
            if (movementType == MovementType::Elastic && offset[axis] != 0.f) {
                float speed = velocity_[axis];
                const float target = position[axis] + offset[axis];
                position[axis] = SmoothDamp(position[axis], target, speed, elasticity, dt);
                if (std::abs(speed) < 1.f) speed = 0.f;
                // The spring only approaches the edge; settle once it is a hair away.
                if (std::abs(target - position[axis]) < 0.01f && speed == 0.f) position[axis] = target;
                velocity_[axis] = speed;
            } else if (inertia) {
                // Raising to dt makes the slowdown independent of frame rate: at 0.135, a speed of
                // 1000 is 135 after one second however many frames that took.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                // The decay never reaches zero by itself; below 1 unit per second the glide counts
                // as finished.
                if (std::abs(velocity_[axis]) < 1.f) velocity_[axis] = 0.f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.f;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition);
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
        const glm::vec2 frameVelocity = (c->anchoredPosition - prevPosition_) / dt;
        // Blends towards the newest sample, by about 1/6 at 60 frames per second and fully from
        // 0.1 s up. A finger held still before release lets the velocity die away, so the list is
        // not flung.
        velocity_ += (frameVelocity - velocity_) * std::min(1.f, dt * 10.f);
    }
    prevPosition_ = c->anchoredPosition;
    // Content resized or moved by someone else also counts as movement.
    NotifyIfMoved();
}

void ScrollRect::VisitRefs(RefRemapper& r) {
    r.Visit(content);
    r.Visit(viewport);
    onValueChanged.VisitRefs(r);
}

}  // namespace engine
