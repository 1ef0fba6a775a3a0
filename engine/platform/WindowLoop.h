#pragma once
#include <utility>

#include "engine/platform/RunOptions.h"
#include "engine/render/FontFace.h"

namespace engine {

class World;

// The game in a resizable window drawn by SDL's software renderer: input through the
// UI event system, the clock stepped by real elapsed time × speed, about 60 frames a
// second. Closing the window quits; minimising or losing focus pauses the application.
class WindowLoop {
public:
    WindowLoop(World& world, const RunOptions& options, FontFace font)
        : world_(world), options_(options), font_(std::move(font)) {}
    // The exit code; 1 with one clear message when no window can be opened.
    int Run();

    // Told when no display can be opened.
    static const char* NoDisplayHelp();

private:
    World& world_;
    const RunOptions& options_;
    FontFace font_;
};

}  // namespace engine
