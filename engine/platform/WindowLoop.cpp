#include "engine/platform/WindowLoop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/InputMapper.h"
#include "engine/platform/StopSignal.h"
#include "engine/render/FrameRenderer.h"

namespace engine {

const char* WindowLoop::NoDisplayHelp() {
    return "To run without a window: last-sip --headless (add --screenshot FILE --at SEC for a picture), "
           "or start a virtual display: xvfb-run -s '-screen 0 540x960x24' last-sip";
}

int WindowLoop::Run() {
    // Without this SDL makes a GL context just to show the window surface, and memory
    // goes from about 10 MB to over 100 MB.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Touches come as touches; the mouse copies SDL makes of them would click twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Errorf("Cannot open a window: {}. {}", SDL_GetError(), NoDisplayHelp());
        return 1;
    }
    // With no display SDL falls back to drivers that show nothing, and the game would run
    // unseen; they are fine only when asked for by name (tests use "dummy").
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        Log::Errorf("Cannot open a window: no display was found (SDL offers only its invisible '{}' driver). {}",
                    driver, NoDisplayHelp());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options_.width, options_.height, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    // The software renderer may not offer vsync; the loop paces itself anyway.
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!window || !renderer) {
        Log::Errorf("Cannot open a window: {}. {}", SDL_GetError(), NoDisplayHelp());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 1;
    }

    Application::SetClipboardBackend([](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
    {
        auto frame = std::make_unique<FrameRenderer>(renderer, font_);
        InputMapper input;
        auto syncSize = [&] {
            int ww = 0, wh = 0, ow = 0, oh = 0;
            SDL_GetWindowSize(window, &ww, &wh);
            SDL_GetRendererOutputSize(renderer, &ow, &oh);
            input.SetSizes(ww, wh, ow, oh);
        };
        syncSize();
        bool minimised = false;
        const ScopedPhase inputPhase(world_, FramePhase::Input, [&] {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                switch (input.Handle(e)) {
                    case InputMapper::Action::Quit:
                        Application::Quit();
                        break;
                    case InputMapper::Action::Pause:
                        Application::NotifyPause(true);
                        break;
                    case InputMapper::Action::Resume:
                        Application::NotifyPause(false);
                        break;
                    case InputMapper::Action::Resized:
                        syncSize();
                        break;
                    case InputMapper::Action::None:
                        break;
                }
            }
            minimised = (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
        });
        const ScopedPhase renderPhase(world_, FramePhase::Render, [&] {
            // A minimised window shows nothing; the game keeps its time.
            if (minimised) return;
            frame->Render(input.outputWidth(), input.outputHeight());
            SDL_RenderPresent(renderer);
        });

        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        double delta = 1.0 / 60.0;
        for (long f = 0; options_.frames < 0 || f < options_.frames; ++f) {
            const auto frameStart = Clock::now();
            world_.Step(options_.maxSpeed ? 1.0 / 60.0 : delta * options_.speed);
            if (world_.quitRequested || StopSignal::raised()) break;
            if (!options_.maxSpeed) {
                const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
                StopSignal::SleepUntil(
                    frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
            }
            const auto now = Clock::now();
            // A long stall (a dragged window, a breakpoint) must not fling the game ahead.
            delta = std::min(std::chrono::duration<double>(now - last).count(), 0.1);
            last = now;
        }
        frame.reset();
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    Application::SetClipboardBackend(nullptr);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 0;
}

}  // namespace engine
