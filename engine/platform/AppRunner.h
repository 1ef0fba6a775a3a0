#pragma once
#include "engine/platform/RunOptions.h"

namespace engine {

class World;

// The program's main loop: a window, headless, or one screenshot, as the options say.
// The world's first scene is loaded already. Tells behaviours the application quits
// when the loop ends.
class AppRunner {
public:
    // The exit code of a run whose last save failed (when nothing else went wrong).
    static constexpr int kSaveFailedExitCode = 4;
    static int Run(World& world, const RunOptions& options);
};

}  // namespace engine
