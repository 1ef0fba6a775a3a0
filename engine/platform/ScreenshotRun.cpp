/*
 * Steps the world without a window until the wanted moment, draws that one frame and saves it. The
 * log sink records when the awaited line appears, the render-phase callback uses that or the game
 * clock to decide when to draw, and the loop ends once `taken` is set. What is left unset
 * afterwards selects the error message.
 */
#include "engine/platform/ScreenshotRun.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/PathText.h"
#include "engine/core/World.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/platform/StopSignal.h"
#include "engine/render/OffscreenRenderer.h"

namespace engine {

int ScreenshotRun::Run() {
    // Nothing is shown, so no display is wanted even when one exists.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Errorf("Screenshot: cannot start SDL: {}", SDL_GetError());
        return 1;
    }
    // Stays 1 through every failure and becomes 0 only after the PNG is saved. The inner block
    // destroys the renderer and the phase callback before SDL's video is shut down.
    int code = 1;
    {
        OffscreenRenderer target(options_.width, options_.height, font_);
        if (!target.ok()) {
            Log::Errorf("Screenshot: {}", target.error());
        } else {
            bool taken = false;
            long frame = 0;
            const double at = options_.screenshotAt;
            // With --after, the clock starts (unscaled) at the first line holding its text.
            const std::string& after = options_.screenshotAfter;
            // Negative means not seen yet, as 0 is a valid time for a line logged before the first
            // step.
            double seenAt = -1.0;
            const int sink = after.empty() ? 0 : Log::AddSink([&](LogLevel, std::string_view line) {
                if (seenAt < 0.0 && line.find(after) != std::string_view::npos) seenAt = world_.clock().unscaledTime;
            });
            const ScopedPhase render(world_, FramePhase::Render, [&] {
                // The small tolerance keeps rounding in the 1/60 s steps from pushing the picture
                // one frame late.
                const bool due = after.empty() ? world_.clock().time + 1e-9 >= at
                                               : seenAt >= 0.0 && world_.clock().unscaledTime + 1e-9 >= seenAt + at;
                if (!taken && due) {
                    target.Render();
                    taken = true;
                }
            });
            // A clock held still (time scale 0) would never get there; give up in time.
            const double giveUp = after.empty() ? at * 10.0 + 600.0 : at + 3600.0;
            // The limit is in unscaled seconds: --at 5 gives up after 650, or after 3605 when
            // waiting for a log line. With --frames 0 no step is made and no picture is taken.
            for (; !taken && (options_.frames < 0 || frame < options_.frames); ++frame) {
                world_.Step(HeadlessLoop::kStep);
                if (world_.quitRequested || StopSignal::raised() || world_.clock().unscaledTime > giveUp) break;
            }
            // The sink refers to locals of this block, so it must go before they do.
            if (sink) Log::RemoveSink(sink);
            if (!taken && !after.empty() && seenAt < 0.0) {
                Log::Errorf("Screenshot: no log line held \"{}\"; nothing was written", after);
            } else if (!taken) {
                // A break skips ++frame, so `frame` reaches the --frames limit only when the loop
                // ran out of frames. A clock that stood still is what remains once the other
                // causes are ruled out.
                const char* why = StopSignal::raised()                               ? "a stop signal came"
                                  : world_.quitRequested                             ? "the game ended"
                                  : options_.frames >= 0 && frame >= options_.frames ? "the --frames limit came"
                                                                                     : "the game clock stood still";
                Log::Errorf("Screenshot: {} at {:.3f} s of game time, before --at {:.3f}; nothing was written", why,
                            world_.clock().time, at);
            } else if (!target.SavePng(PathFromUtf8(options_.screenshot))) {
                Log::Errorf("Screenshot: {}", target.error());
            } else {
                code = 0;
            }
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return code;
}

}  // namespace engine
