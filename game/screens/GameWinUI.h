#pragma once
#include "engine/core/Behaviour.h"

// The won-game screen: all three levels beaten; its control leads back to the menu.
class GameWinUI : public engine::Behaviour {
    ENGINE_COMPONENT(GameWinUI)
public:
    void ToMain();
    const engine::MethodTable& Methods() const override;
};
