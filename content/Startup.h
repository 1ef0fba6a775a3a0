#pragma once
#include <string>

namespace engine {
class World;
}

namespace content {

// How a run begins: the first scene with the game's managers, then (for a developer or a
// test starting in another scene, such as "Game") that scene in place of the loading
// screen and menu.
class Startup {
public:
    // Registers the game's scenes and templates and the engine's asset loaders, and picks
    // the sound backend (a device, or silent time-keeping) and whether video is decoded.
    static void InstallServices(bool sound, bool decodeVideo);
    // False (with a log line) when `scene` is not a scene of the game.
    static bool Begin(engine::World& world, const std::string& scene = "Boot");
};

}  // namespace content
