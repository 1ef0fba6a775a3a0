#pragma once
#include <utility>

#include "engine/platform/RunOptions.h"
#include "engine/render/FontFace.h"

namespace engine {

class World;

// Steps the world headless-style in fixed 1/60 s steps until the requested second of
// scaled game time, renders that frame off-screen with the software renderer at the
// requested size and writes it as a PNG. Needs no display.
class ScreenshotRun {
public:
    ScreenshotRun(World& world, const RunOptions& options, FontFace font)
        : world_(world), options_(options), font_(std::move(font)) {}
    // The exit code: 0 when the PNG was written.
    int Run();

private:
    World& world_;
    const RunOptions& options_;
    FontFace font_;
};

}  // namespace engine
