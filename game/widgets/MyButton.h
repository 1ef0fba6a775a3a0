#pragma once
#include <optional>

#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"

// The toolkit's button with one more event: OnLongPress fires once when the finger has
// stayed down on the button for my_longPressTiem seconds of game time. Leaving the button
// or lifting the finger earlier cancels it. Clicks stay the button's own: a release over
// the button clicks, also after a long press.
class MyButton : public engine::Button {
    ENGINE_COMPONENT(MyButton)
public:
    // Null until a scene object gives the button one; while absent a long press fires nothing.
    engine::UiEvent<>* OnLongPress() { return my_onLongPress ? &*my_onLongPress : nullptr; }
    void SetOnLongPress(std::optional<engine::UiEvent<>> e) { my_onLongPress = std::move(e); }

    // Seconds of game time a press must be held.
    float my_longPressTiem = 0.5f;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

    void Update() override;
    void OnDisable() override;
    void VisitRefs(engine::RefRemapper& r) override;

private:
    void CheckIsLongPress();

    std::optional<engine::UiEvent<>> my_onLongPress;
    bool my_IsStartPress = false;
    // A double, like the game clock it stamps.
    double my_currPointDownTime = 0.0;
    bool my_longPressTrigger = false;
};
