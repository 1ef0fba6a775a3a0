/*
 * Turns pointer events and the interactable flag into one of four states and shows that state as a
 * tint on the target graphic. The pointer handlers only record hover and press;
 * currentSelectionState derives the state from those flags, DoStateTransition picks the colour,
 * and StartFade either writes it at once or leaves Update to blend it in over the following
 * frames. Enabling and disabling both reset the pointer flags. The press feedback callback is a
 * single one shared by all controls.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// A function-local static is built on first use, so the callback can be set even during static
// initialization.
std::function<void()>& Feedback() {
    static std::function<void()> feedback;
    return feedback;
}

bool IsSecondaryButton(const PointerEventData& e) {
    return e.pointerId == PointerEventData::kMouseRight || e.pointerId == PointerEventData::kMouseMiddle;
}

}  // namespace

void Selectable::SetPressFeedback(std::function<void()> feedback) { Feedback() = std::move(feedback); }

void Selectable::PressFeedback() {
    // Calling an empty std::function throws, so having no callback has to be checked.
    if (Feedback()) Feedback()();
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // Cleared before the state is computed, so a control comes back as Normal or Disabled, not
    // with a stale hover or press.
    pointerDown_ = false;
    pointerInside_ = false;
    DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    fading_ = false;
    // Written directly, since Update will not run to finish a fade. OnEnable applies the disabled
    // tint again if it is needed.
    if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint)
        g->tint = StateColor(SelectionState::Normal);
}

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // pointerInside_ is kept, so a control made interactable again under the pointer goes to
    // Highlighted.
    if (!value) pointerDown_ = false;
    // Inactive objects have no frames to fade in.
    DoStateTransition(currentSelectionState(), !isActiveAndEnabled());
}

// The order sets the priority. Pressed needs both flags: sliding off while holding shows Normal,
// and sliding back shows Pressed again.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

glm::vec4 Selectable::StateColor(SelectionState state) const {
    glm::vec4 c = colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    return c * colors.colorMultiplier;
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition != Transition::ColorTint) return;
    StartFade(StateColor(state), instant ? 0.f : colors.fadeDuration);
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    if (!IsActive()) return;
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::StartFade(glm::vec4 to, float duration) {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    // Also guarantees that fadeDuration_ is above zero whenever fading_ is set, which the division
    // in Update relies on.
    if (duration <= 0.f) {
        g->tint = to;
        fading_ = false;
        return;
    }
    // Asking again for the colour already shown or being faded to must not restart the timer.
    if (fading_ ? fadeTo_ == to : g->tint == to) return;
    // Starts from the tint on screen, so a fade that interrupts another one does not jump.
    fadeFrom_ = g->tint;
    fadeTo_ = to;
    fadeDuration_ = duration;
    fadeElapsed_ = 0.f;
    fading_ = true;
}

void Selectable::Update() {
    if (!fading_) return;
    Graphic* g = targetGraphic.Get();
    if (!g) {
        fading_ = false;
        return;
    }
    fadeElapsed_ += Time::unscaledDeltaTime();
    // Capped so that a long frame ends on the target: 0.25 s into a 0.1 s fade gives 1, not 2.5.
    const float t = std::min(1.f, fadeElapsed_ / fadeDuration_);
    g->tint = fadeFrom_ + (fadeTo_ - fadeFrom_) * t;
    if (t >= 1.f) fading_ = false;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (IsSecondaryButton(eventData)) return;
    pointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (IsSecondaryButton(eventData)) return;
    pointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
    pointerInside_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
    pointerInside_ = false;
    EvaluateAndTransitionToSelectionState();
}

}  // namespace engine
