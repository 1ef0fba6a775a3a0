#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/modes/RedrawStamp.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

// The settings screen's own controls: music and sound volume, the colour-blind-safe look,
// quick turns, reduced motion and larger text, each stored as it changes.
class OptionsPanel : public engine::Behaviour {
    ENGINE_COMPONENT(OptionsPanel)
public:
    engine::Ref<engine::Slider> music, sound;
    engine::Ref<engine::Text> colourSafeLabel, quickTurnsLabel, reducedMotionLabel, largeTextLabel;

    void ToggleColourSafe();
    void ToggleQuickTurns();
    void ToggleReducedMotion();
    void ToggleLargeText();

    const engine::MethodTable& Methods() const override;
    void VisitRefs(engine::RefRemapper& r) override {
        r.Visit(music);
        r.Visit(sound);
        r.Visit(colourSafeLabel);
        r.Visit(quickTurnsLabel);
        r.Visit(reducedMotionLabel);
        r.Visit(largeTextLabel);
    }

protected:
    void Start() override;
    void Update() override;

private:
    RedrawStamp stamp_;
};
