#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace content {

// Starts a scene's music loop through the music manager when the scene starts: the menu
// and the loading screen have a theme of their own, the duel keeps the level's.
class ThemeMusic : public engine::Behaviour {
    ENGINE_COMPONENT(ThemeMusic)
public:
    std::string track = "MenuMusic";

    void Start() override;
};

}  // namespace content
