#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace content {

// Taps one named control, once, through the real pointer path as soon as it shows: a
// command-line way to reach a screen (the settings, the more-games panel) for a picture.
class ScriptedTap : public engine::Behaviour {
    ENGINE_COMPONENT(ScriptedTap)
public:
    std::string control;
    // Real seconds the control has to have shown before the tap.
    float settleSeconds = 0.3f;

    // Creates it on an object that survives scene loads.
    static ScriptedTap& Spawn(const std::string& control);

protected:
    void Update() override;

private:
    float shown_ = 0.f;
    bool done_ = false;
};

}  // namespace content
