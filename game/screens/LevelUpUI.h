#pragma once
#include "engine/core/Behaviour.h"

// The level-won screen: the next level waits, time stopped, until the player continues.
class LevelUpUI : public engine::Behaviour {
    ENGINE_COMPONENT(LevelUpUI)
public:
    void ContinueBtn();
    const engine::MethodTable& Methods() const override;

protected:
    void Start() override;

private:
    // A key can continue in the very frame the screen opens, before Start has stopped
    // the clock; Start must then leave it running.
    bool continued_ = false;
};
