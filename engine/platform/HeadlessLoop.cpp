#include "engine/platform/HeadlessLoop.h"

#include <chrono>
#include <thread>

#include "engine/core/World.h"

namespace engine {

int HeadlessLoop::Run() {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (long frame = 0; options_.frames < 0 || frame < options_.frames; ++frame) {
        world_.Step(kStep);
        if (world_.quitRequested) break;
        if (!options_.maxSpeed) {
            // Pace against the start, not the last frame, so slow frames do not add up.
            const auto due = start + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>((frame + 1) * kStep / options_.speed));
            std::this_thread::sleep_until(due);
        }
    }
    return 0;
}

}  // namespace engine
