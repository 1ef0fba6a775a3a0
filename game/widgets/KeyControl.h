#pragma once
#include "engine/core/Behaviour.h"

// Marks the control a key presses on its screen: Enter presses the screen's main control
// when nothing is selected, Escape (and Android's back key) its way back. The front-most
// marked control that shows is the one pressed. The focus of keys and controllers starts
// on the front-most `first` control, else on the main one.
class KeyControl : public engine::Behaviour {
    ENGINE_COMPONENT(KeyControl)
public:
    bool main = false;
    bool back = false;
    bool first = false;
};
