#pragma once
#include "engine/platform/RunOptions.h"

namespace engine {

class World;

// Steps the world headless-style in fixed 1/60 s steps until the requested second of
// scaled game time, renders that frame off-screen with the software renderer at the
// requested size and writes it as a PNG. Needs no display.
class ScreenshotRun {
public:
    ScreenshotRun(World& world, const RunOptions& options) : world_(world), options_(options) {}
    // The exit code: 0 when the PNG was written.
    int Run();

private:
    World& world_;
    const RunOptions& options_;
};

}  // namespace engine
