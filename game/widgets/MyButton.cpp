#include "game/widgets/MyButton.h"

#include "engine/core/Time.h"

void MyButton::OnPointerDown(engine::PointerEventData& eventData) {
    Button::OnPointerDown(eventData);
    // Only the primary button presses, as for the click; a disabled button starts no hold.
    if (eventData.pointerId == engine::PointerEventData::kMouseRight ||
        eventData.pointerId == engine::PointerEventData::kMouseMiddle || !IsInteractable())
        return;
    my_currPointDownTime = engine::Time::time();
    my_IsStartPress = true;
    my_longPressTrigger = false;
}

void MyButton::OnPointerUp(engine::PointerEventData& eventData) {
    Button::OnPointerUp(eventData);
    my_IsStartPress = false;
}

void MyButton::OnPointerExit(engine::PointerEventData& eventData) {
    Button::OnPointerExit(eventData);
    my_IsStartPress = false;
}

void MyButton::CheckIsLongPress() {
    if (my_IsStartPress && !my_longPressTrigger && engine::Time::time() > my_currPointDownTime + my_longPressTiem) {
        my_longPressTrigger = true;
        my_IsStartPress = false;
        if (my_onLongPress) my_onLongPress->Invoke();
    }
}

void MyButton::Update() {
    Button::Update();
    if (!IsInteractable()) my_IsStartPress = false;
    CheckIsLongPress();
}

void MyButton::OnDisable() {
    Button::OnDisable();
    // Hidden mid-press, the button never hears the release; showing it again must not fire.
    my_IsStartPress = false;
}

void MyButton::VisitRefs(engine::RefRemapper& r) {
    Button::VisitRefs(r);
    if (my_onLongPress) my_onLongPress->VisitRefs(r);
}
