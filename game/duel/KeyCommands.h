#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

// What Enter and Escape (Android's back key) do. Enter with nothing selected presses the
// screen's main control. Escape presses the front-most way back (closing the top panel or
// page); in the duel with none showing it opens the settings screen, as the settings
// button does. Lives for the run beside the managers; it lives with the duel because the
// duel is the one screen that needs more than a marked control.
class KeyCommands : public engine::Behaviour {
    ENGINE_COMPONENT(KeyCommands)
public:
    void Enter();
    void Back();

    // The front-most showing control marked for Enter (main) or Escape, or null.
    static engine::GameObject* FrontMost(bool main);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
