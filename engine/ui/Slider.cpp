/*
 * Keeps a number within two limits and mirrors it in the anchors of a fill and a handle. A press
 * or drag is converted to a fraction of the track, then to a value, and ends in Set, which limits
 * it, updates the anchors and raises onValueChanged. minValue, maxValue and direction are plain
 * fields, so changing them shows only after the next Set.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

int Axis(Slider::Direction d) {
    return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft ? 0 : 1;
}
// True when the minimum sits at the right or top end, where the axis coordinate is largest.
bool Reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}

}  // namespace

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    // std::clamp needs its limits in order, while minValue may be the larger one.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    // Runs even for an unchanged value, because the limits or direction may have changed, and
    // before the event, so listeners find the anchors up to date.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

// Works for swapped limits too: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75. Equal limits
// give 0 instead of a division by zero.
float Slider::normalizedValue() const {
    if (std::abs(maxValue - minValue) < 1e-6f) return 0.f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.f, 1.f)); }

void Slider::UpdateVisuals() {
    const int axis = Axis(direction);
    const bool reversed = Reversed(direction);
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        // Both anchors are reset first so nothing remains from another direction. At 0.25,
        // LeftToRight then spans 0..0.25 and RightToLeft 0.75..1.
        fill->anchorMin = glm::vec2(0.f);
        fill->anchorMax = glm::vec2(1.f);
        if (reversed) {
            fill->anchorMin[axis] = 1.f - n;
        } else {
            fill->anchorMax[axis] = n;
        }
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1.f - n : n;
    }
}

// Uses the parent, because the handle and fill themselves move with the value and would shift the
// scale during a drag. A parent without a RectTransform falls through to the next choice.
const RectTransform* Slider::TrackRect() const {
    if (const RectTransform* h = handleRect.Get())
        if (auto* p = dynamic_cast<const RectTransform*>(h->parent())) return p;
    if (const RectTransform* f = fillRect.Get())
        if (auto* p = dynamic_cast<const RectTransform*>(f->parent())) return p;
    return RectTransformOf(*this);
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    const RectTransform* track = TrackRect();
    if (!track) return;
    glm::vec2 local;
    if (!track->ScreenPointToLocalPoint(eventData.position, local)) return;
    const int axis = Axis(direction);
    const Rect r = track->rect();
    const float size = r.size()[axis];
    if (size <= 0.f) return;
    // local is relative to the pivot, hence the subtraction: on a track of -100..100, a touch at
    // 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
    float t = std::clamp((local[axis] - r.min()[axis]) / size, 0.f, 1.f);
    if (Reversed(direction)) t = 1.f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!IsActive() || !IsInteractable() || eventData.pointerId == PointerEventData::kMouseRight ||
        eventData.pointerId == PointerEventData::kMouseMiddle)
        return;
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!IsActive() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    // A slider follows the finger from the first pixel.
    eventData.useDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Applies the current limits to the stored value and places the anchors without telling
    // listeners.
    Set(value_, false);
}

void Slider::VisitRefs(RefRemapper& r) {
    // The base visits targetGraphic, which would be left out without this call.
    Selectable::VisitRefs(r);
    r.Visit(fillRect);
    r.Visit(handleRect);
    onValueChanged.VisitRefs(r);
}

}  // namespace engine
