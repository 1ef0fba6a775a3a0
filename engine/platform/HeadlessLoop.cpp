#include "engine/platform/HeadlessLoop.h"

#include <chrono>

#include "engine/core/World.h"
#include "engine/platform/StopSignal.h"

namespace engine {

int HeadlessLoop::Run() {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (long frame = 0; options_.frames < 0 || frame < options_.frames; ++frame) {
        world_.Step(kStep);
        if (world_.quitRequested || StopSignal::raised()) break;
        if (!options_.maxSpeed) {
            // Pace against the start, not the last frame, so slow frames do not add up.
            const auto due = start + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>((frame + 1) * kStep / options_.speed));
            StopSignal::SleepUntil(due);
        }
    }
    return 0;
}

}  // namespace engine
