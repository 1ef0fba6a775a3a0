#pragma once
#include "engine/platform/RunOptions.h"

namespace engine {

class World;

// Runs the world with no window and no sound device in fixed 1/60 s steps, as fast as
// the machine goes (maxSpeed) or paced to real time × speed, until the game quits or the
// frame limit is reached.
class HeadlessLoop {
public:
    HeadlessLoop(World& world, const RunOptions& options) : world_(world), options_(options) {}
    // The exit code.
    int Run();

    static constexpr double kStep = 1.0 / 60.0;

private:
    World& world_;
    const RunOptions& options_;
};

}  // namespace engine
