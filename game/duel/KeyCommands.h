#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

// What Enter and Escape (Android's back key) do. Enter with nothing selected presses the
// screen's main control. Escape presses the front-most way back (closing the top panel or
// page); in the duel with none showing it opens the settings screen, as the settings
// button does. A controller's Start opens the settings in the duel too (and closes them).
// In the duel 1 to 5 choose the cup standing in that place, counted from the left as the
// player sees the table, and the focus goes to "Drink"; M looks through the magnifier at
// the chosen cup, B uses the bandage. Lives for the run beside the managers; it lives
// with the duel because the duel is the one screen that needs more than a marked control.
class KeyCommands : public engine::Behaviour {
    ENGINE_COMPONENT(KeyCommands)
public:
    void Enter();
    void Back();
    void Menu();
    void Shortcut(char key);

    enum class Mark { Main, Back, First };
    // The front-most showing control with that mark, or null.
    static engine::GameObject* FrontMost(Mark mark);
    static engine::GameObject* FrontMost(bool main) { return FrontMost(main ? Mark::Main : Mark::Back); }
    // Where the focus of keys and controllers starts on what shows now.
    static engine::GameObject* StartFocus();

protected:
    void OnEnable() override;
    // In the duel, unless it is over: the settings screen, as its button opens it.
    static void OpenSettings();
    void OnDisable() override;
};
