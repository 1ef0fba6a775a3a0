#pragma once
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Graphic;
}

// The level-won screen: the next level waits, time stopped, until the player continues.
// It opens at the knockout but shows nothing for a moment, so his poisoned look and fall
// are seen; then it fades in. While it is up the duel's HUD is hidden (the pips and marks
// are already set for the next level behind it).
class LevelUpUI : public engine::Behaviour {
    ENGINE_COMPONENT(LevelUpUI)
public:
    // Real seconds of the knockout before the screen shows, then of its fade in.
    static constexpr float kKnockoutSeconds = 1.2f;
    static constexpr float kFadeSeconds = 0.4f;

    void ContinueBtn();
    const engine::MethodTable& Methods() const override;
    // How far the screen has faded in, 0 to 1.
    float shown() const { return shown_; }

    void VisitRefs(engine::RefRemapper& r) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Apply();

    float elapsed_ = 0.f;
    float shown_ = 0.f;
    std::vector<std::pair<engine::Ref<engine::Graphic>, float>> graphics_;
    engine::Ref<engine::GameObject> hud_;
    // A key can continue in the very frame the screen opens, before Start has stopped
    // the clock; Start must then leave it running.
    bool continued_ = false;
};
