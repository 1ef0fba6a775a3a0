/*
 * Turns pointer clicks and submits into one guarded press, and lets a submit show the pressed tint
 * briefly while Update counts the flash down in unscaled time.
 */
#include "engine/ui/Button.h"

#include "engine/core/Time.h"

namespace engine {

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    PressFeedback();
    if (onAnyPress) onAnyPress(*this);
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.pointerId == PointerEventData::kMouseRight || eventData.pointerId == PointerEventData::kMouseMiddle)
        return;
    Press();
}

void Button::OnSubmit(BaseEventData& /*eventData*/) {
    Press();
    // The click may have switched the button off.
    if (!IsActive() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
    // With no fade, the tiny positive value still gives Update a flash to end; 0 would leave the
    // pressed tint on.
    submitFlashLeft_ = colors.fadeDuration > 0.f ? colors.fadeDuration : 1e-6f;
}

void Button::Update() {
    Selectable::Update();
    if (submitFlashLeft_ <= 0.f) return;
    submitFlashLeft_ -= Time::unscaledDeltaTime();
    if (submitFlashLeft_ <= 0.f) EvaluateAndTransitionToSelectionState();
}

void Button::VisitRefs(RefRemapper& r) {
    Selectable::VisitRefs(r);
    onClick.VisitRefs(r);
}

}  // namespace engine
