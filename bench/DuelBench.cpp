// A whole game played by the autoplay bot headless, as fast as the machine goes: game
// seconds simulated per wall second (budget: at least 2,000), and heap allocations per
// frame while a turn waits (budget: 0).
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocCounter.h"
#include "GameRun.h"
#include "content/AutoplayBot.h"
#include "content/Content.h"
#include "content/Startup.h"
#include "engine/assets/Prefs.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/media/Media.h"
#include "engine/render/RenderAssets.h"
#include "game/duel/LevelMgr.h"

namespace {

void BM_WholeGame(benchmark::State& state) {
    uint64_t seed = 1;
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        bench::GameRun run(seed++);
        content::Startup::Begin(run.world, "Boot");
        content::AutoplayBot::Spawn();
        const auto start = std::chrono::steady_clock::now();
        while (!run.world.quitRequested && engine::Time::unscaledTime() < 3600.0) run.world.Step(1.0 / 60);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += engine::Time::unscaledTime();
    }
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond)->Iterations(5);

// Frames of the 4-second wait between turns, once the duel has settled.
void BM_DuelTurnFrame(benchmark::State& state) {
    bench::GameRun run(3);
    content::Startup::Begin(run.world, "Game");
    LevelMgr::instance()->StartGame();
    run.world.Advance(7.0);  // the rack is presented; the player's turn waits
    for (int i = 0; i < 30; ++i) run.world.Step(1.0 / 60);
    uint64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        run.world.Step(1.0 / 60);
        allocations += scope.count();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_DuelTurnFrame)->Iterations(600);

}  // namespace
