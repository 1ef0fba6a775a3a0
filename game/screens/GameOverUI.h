#pragma once
#include "engine/core/Behaviour.h"

// The game-over screen: back to the main menu after two seconds of game time.
class GameOverUI : public engine::Behaviour {
    ENGINE_COMPONENT(GameOverUI)
public:
    void ToMain();
    const engine::MethodTable& Methods() const override;

protected:
    void Start() override { Invoke("ToMain", 2.f); }
};
