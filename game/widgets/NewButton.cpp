#include "game/widgets/NewButton.h"

#include "engine/core/Time.h"

namespace {

// The interval is a float and the clock a sum of frame times: a hair of rounding must not
// push a due repeat to the next frame (at 60 fps, 0.1 s is exactly six frames).
constexpr double kClockSlack = 1e-6;

bool IsPrimary(const engine::PointerEventData& e) {
    return e.pointerId != engine::PointerEventData::kMouseRight &&
           e.pointerId != engine::PointerEventData::kMouseMiddle;
}

}  // namespace

void NewButton::Press() {
    if (!IsActive() || !IsInteractable()) return;
    m_OnClick.Invoke();
}

void NewButton::CancelPress() {
    my_isStartPress = false;
    my_longPressTrigger = false;
    releasedLongPress_ = false;
}

void NewButton::OnPointerDown(engine::PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    // A disabled button shows the disabled look and must not start a hold either.
    if (!IsPrimary(eventData) || !IsInteractable()) return;
    my_curPointDownTime = engine::Time::time();
    my_isStartPress = true;
    my_longPressTrigger = false;
    releasedLongPress_ = false;
}

void NewButton::OnPointerUp(engine::PointerEventData& eventData) {
    Selectable::OnPointerUp(eventData);
    if (!IsPrimary(eventData)) return;
    // The click (if any) comes after this; it reads whether the press was a long one.
    releasedLongPress_ = my_longPressTrigger;
    my_isStartPress = false;
    my_longPressTrigger = false;
}

void NewButton::OnPointerExit(engine::PointerEventData& eventData) {
    Selectable::OnPointerExit(eventData);
    // A running long press goes on until the finger lifts.
    my_isStartPress = false;
}

void NewButton::OnPointerClick(engine::PointerEventData& eventData) {
    if (!IsPrimary(eventData) || !IsActive() || !IsInteractable()) return;
    // Every run of quick clicks starts again at 1.
    if (eventData.clickCount <= spentClicks_) spentClicks_ = 0;
    if (my_longPressTrigger || releasedLongPress_) {
        releasedLongPress_ = false;
        spentClicks_ = eventData.clickCount;
        return;
    }
    switch (eventData.clickCount - spentClicks_) {
        case 1:
            m_OnClick.Invoke();
            break;
        case 2:
            m_onDoubleClick.Invoke();
            break;
        default:
            break;
    }
}

void NewButton::OnSubmit(engine::BaseEventData& /*eventData*/) {
    Press();
    // The click may have switched the button off.
    if (!IsActive() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
    // A second submit restarts the flash rather than ending it early.
    StopAllRoutines();
    StartRoutine(OnFinishSubmit());
}

engine::Routine NewButton::OnFinishSubmit() {
    const float fadeTime = colors.fadeDuration;
    float elapsedTime = 0.f;
    while (elapsedTime < fadeTime) {
        elapsedTime += engine::Time::unscaledDeltaTime();
        co_await engine::NextFrame{};
    }
    DoStateTransition(currentSelectionState(), false);
}

void NewButton::CheckIsLongPress() {
    const double now = engine::Time::time();
    if (my_isStartPress && !my_longPressTrigger && now > my_curPointDownTime + my_longPressTime) {
        my_longPressTrigger = true;
        my_isStartPress = false;
        invokeTime = now;
        m_onLongPress.Invoke();
    }
}

void NewButton::TriggerlongPress() {
    const double now = engine::Time::time();
    if (my_longPressTrigger && now - invokeTime >= static_cast<double>(interval) - kClockSlack) {
        invokeTime = now;
        m_onLongPress.Invoke();
    }
}

void NewButton::Update() {
    Selectable::Update();
    // Switched off mid-press: the finger may still be down, but the button no longer listens.
    if (!IsInteractable()) CancelPress();
    CheckIsLongPress();
    TriggerlongPress();
}

void NewButton::OnDisable() {
    Selectable::OnDisable();
    // An inactive button never hears its pointer-up; without this a long press would
    // repeat forever once it is shown again.
    CancelPress();
    StopAllRoutines();
}

void NewButton::VisitRefs(engine::RefRemapper& r) {
    Selectable::VisitRefs(r);
    m_OnClick.VisitRefs(r);
    m_onLongPress.VisitRefs(r);
    m_onDoubleClick.VisitRefs(r);
}
