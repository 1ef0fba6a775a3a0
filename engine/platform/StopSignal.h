#pragma once
#include <chrono>

namespace engine {

// Ctrl-C and SIGTERM as a request to quit: the handler only sets a flag, which the
// loops check each frame, so every run ends the way a quit does and saves.
class StopSignal {
public:
    // Catches SIGINT and SIGTERM until Restore. A second signal while the first is
    // still pending ends the program at once, as it would have without us.
    static void Install();
    static void Restore();
    // The signal that asked to stop, or 0.
    static int raised();
    // Forgets a raised signal (tests, and each new run).
    static void Reset();
    // Sleeps until `due`, waking early when a stop signal comes.
    static void SleepUntil(std::chrono::steady_clock::time_point due);
};

}  // namespace engine
