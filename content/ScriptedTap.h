#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace content {

// Taps named controls, one after the other, each once through the real pointer path as
// soon as it shows: a command-line way to reach a screen (the settings, the more-games
// panel, an item tapped when empty) for a picture.
class ScriptedTap : public engine::Behaviour {
    ENGINE_COMPONENT(ScriptedTap)
public:
    std::vector<std::string> controls;
    // Real seconds the control has to have shown before the tap.
    float settleSeconds = 0.3f;

    // Creates it on an object that survives scene loads.
    static ScriptedTap& Spawn(std::vector<std::string> controls);

protected:
    void Update() override;

private:
    float shown_ = 0.f;
    size_t next_ = 0;
};

}  // namespace content
