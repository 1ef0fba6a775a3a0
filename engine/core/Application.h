#pragma once

namespace engine {

// Process-level state the game may read or change.
class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Asks the main loop to end after this frame.
    static void Quit();
    static bool quitRequested();
    // Tell every live behaviour; the platform loop calls these.
    static void NotifyPause(bool paused);
    static void NotifyQuit();
};

}  // namespace engine
