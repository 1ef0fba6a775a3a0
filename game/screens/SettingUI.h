#pragma once
#include "engine/core/Behaviour.h"

// The settings screen: the game stands still while it is open.
class SettingUI : public engine::Behaviour {
    ENGINE_COMPONENT(SettingUI)
public:
    void ContinueBtn();
    void ReturnToMain();
    void Chinese();
    void English();
    const engine::MethodTable& Methods() const override;

protected:
    void Start() override;
};
