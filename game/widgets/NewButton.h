#pragma once
#include "engine/core/Routine.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/ISubmitHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

// A button with three events: a click, a double click (the second of two quick clicks) and
// a long press that fires once the finger has stayed down for my_longPressTime and then
// every `interval` until it lifts. Hold times run on the game clock, so a paused game
// (time scale 0) fires no long press. The release that ends a long press is not a click.
class NewButton : public engine::Selectable, public engine::IPointerClickHandler, public engine::ISubmitHandler {
    ENGINE_COMPONENT(NewButton)
public:
    class ButtonClickedEvent : public engine::UiEvent<> {};
    class ButtonLongPressEvent : public engine::UiEvent<> {};

    ButtonClickedEvent& onClick() { return m_OnClick; }
    void SetOnClick(const ButtonClickedEvent& e) { m_OnClick = e; }
    ButtonLongPressEvent& onLongPress() { return m_onLongPress; }
    void SetOnLongPress(const ButtonLongPressEvent& e) { m_onLongPress = e; }
    ButtonClickedEvent& OnDoubleClick() { return m_onDoubleClick; }
    void SetOnDoubleClick(const ButtonClickedEvent& e) { m_onDoubleClick = e; }

    // Seconds of game time a press must be held to become a long press.
    float my_longPressTime = 0.1f;
    // Seconds of game time between the repeats of a long press.
    float interval = 0.1f;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnSubmit(engine::BaseEventData& eventData) override;

    void Update() override;
    void OnDisable() override;
    void VisitRefs(engine::RefRemapper& r) override;

private:
    // Fires the click when active and interactable.
    void Press();
    void CheckIsLongPress();
    void TriggerlongPress();
    // Back from the pressed look one fade after a submit.
    engine::Routine OnFinishSubmit();
    void CancelPress();

    ButtonClickedEvent m_OnClick;
    ButtonLongPressEvent m_onLongPress;
    ButtonClickedEvent m_onDoubleClick;
    bool my_isStartPress = false;
    // Game-clock stamps are doubles like the clock itself: a float loses whole frames after
    // a few hours of play.
    double my_curPointDownTime = 0.0;
    bool my_longPressTrigger = false;
    double invokeTime = 0.0;
    // The press just released was a long press; its click must not count.
    bool releasedLongPress_ = false;
    // Quick clicks already spent on long presses in the current run of clicks, so that a
    // tap right after a long press is a click, not a double click.
    int spentClicks_ = 0;
};
