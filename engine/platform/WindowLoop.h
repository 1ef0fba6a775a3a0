#pragma once
#include <utility>

#include "engine/platform/RunOptions.h"
#include "engine/render/FontFace.h"

struct SDL_Surface;
struct SDL_Window;

namespace engine {

class FrameRenderer;
class World;

// Shows frames drawn by our own rasteriser in a window: straight into the window's
// pixels when their layout is ours, else through a staging picture.
class SoftwareFrame {
public:
    SoftwareFrame() = default;
    ~SoftwareFrame();
    SoftwareFrame(const SoftwareFrame&) = delete;
    SoftwareFrame& operator=(const SoftwareFrame&) = delete;
    void Present(SDL_Window* window, FrameRenderer& frame);

private:
    SDL_Surface* staging_ = nullptr;
};

// The game in a resizable window drawn in software or by the GPU: input through the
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
