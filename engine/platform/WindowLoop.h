#pragma once
#include <SDL.h>

#include <chrono>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/InputMapper.h"
#include "engine/platform/RunOptions.h"
#include "engine/platform/WindowPlacement.h"
#include "engine/render/FontFace.h"

namespace engine {

class FrameRenderer;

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
#ifdef __EMSCRIPTEN__
    // The page's frame: drawn here, then handed to the canvas.
    std::vector<uint32_t> pixels_;
#endif
};

// The game in a resizable window drawn in software or by the GPU: input through the
// UI event system, the clock stepped by real elapsed time × speed, about 60 frames a
// second. Closing the window quits; minimising or losing focus pauses the application.
// The first window fits the screen; F11 and Alt+Enter switch full screen; the place,
// size and full screen are kept in the preference store (WindowPlacement) on close.
// In the browser the page calls one frame per animation frame instead of a loop.
class WindowLoop {
public:
    WindowLoop(World& world, const RunOptions& options, FontFace font);
    ~WindowLoop();
    // The exit code; 1 with one clear message when no window can be opened. In the
    // browser it hands the frames to the page and does not return.
    int Run();

    // Told when no display can be opened.
    std::string NoDisplayHelp() const;

private:
    bool Open();
    // One frame: input, a step of the world, the picture. False once the game is over.
    bool Frame();
    void Close();
    void SyncSize();
    void HandleEvents();
    // Where the window opens: the last run's place if it is still on a screen, else the
    // asked-for size fitted to the first screen.
    WindowPlacement::Saved FirstPlace() const;
    // Notes the window's place while it is neither full screen nor minimised.
    void KeepPlace();
    // F11 and Alt+Enter.
    void ToggleFullscreen();
    // Once the window is framed: how far the window manager moved it, and the whole frame
    // put on the screen when its title bar is off it.
    void SettlePlace();
    static constexpr long kSettleFrames = 10;

    World& world_;
    // A copy: in the browser the loop outlives the caller's frame.
    RunOptions options_;
    FontFace font_;
    SDL_Window* window_ = nullptr;
    // Null when drawing in software.
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FrameRenderer> frame_;
    std::unique_ptr<SoftwareFrame> soft_;
    InputMapper input_;
    std::optional<ScopedPhase> inputPhase_;
    std::optional<ScopedPhase> renderPhase_;
    bool minimised_ = false;
    bool suspended_ = false;
    bool videoOpen_ = false;
    bool controllersOpen_ = false;
    WindowPlacement::Box windowed_;
    // The place asked of SDL, and where the window manager put it from there.
    WindowPlacement::Box asked_;
    glm::ivec2 shift_{0, 0};
    long frameCount_ = 0;
    std::chrono::steady_clock::time_point last_;
    double delta_ = 1.0 / 60.0;
};

}  // namespace engine
