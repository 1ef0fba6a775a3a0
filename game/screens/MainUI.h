/*
 * Declares the main menu, which holds no state and only passes its controls' calls on.
 */
#pragma once
#include "engine/core/Behaviour.h"

// The main menu.
class MainUI : public engine::Behaviour {
    ENGINE_COMPONENT(MainUI)
public:
    void GameStart();
    void Privcay();
    void LogOut();
    void QuitGame();
    void More();
    void Chinese();
    void English();
    const engine::MethodTable& Methods() const override;
};
