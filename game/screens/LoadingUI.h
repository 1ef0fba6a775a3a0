#pragma once
#include "engine/core/Behaviour.h"

// The loading screen: it moves on to the main menu after two seconds of game time.
class LoadingUI : public engine::Behaviour {
    ENGINE_COMPONENT(LoadingUI)
public:
    void ToMain();
    const engine::MethodTable& Methods() const override;

protected:
    void Start() override { Invoke("ToMain", 2.f); }
};
