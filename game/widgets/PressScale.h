#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

// Pushes a control in while a finger holds it and lets it spring back, so a press shows
// even where a tint alone is hard to see. Unscaled clock: paused screens press too.
class PressScale : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerExitHandler {
    ENGINE_COMPONENT(PressScale)
public:
    float pressedScale = 0.93f;
    // Seconds to go all the way in or out.
    float seconds = 0.08f;

    bool pressed() const { return pressed_; }

    void OnPointerDown(engine::PointerEventData&) override { pressed_ = true; }
    void OnPointerUp(engine::PointerEventData&) override { pressed_ = false; }
    void OnPointerExit(engine::PointerEventData&) override { pressed_ = false; }

protected:
    void OnDisable() override;
    void Update() override;

private:
    bool pressed_ = false;
    // 0 at rest, 1 fully in.
    float depth_ = 0.f;
};
