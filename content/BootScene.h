#pragma once

namespace content {

// The first scene: the game manager with the UI manager's canvas under it (both kept
// across scene loads) and the language manager.
class BootScene {
public:
    static void Register();
};

}  // namespace content
