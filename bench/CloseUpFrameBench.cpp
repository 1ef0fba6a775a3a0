// The slowest frame of a game: the player's own glass held at the camera as he drinks,
// its wall and liquid blended over nearly the whole screen. The game is played to that
// moment, drawing every frame as the window would, and the one frame is then drawn again
// and again, which times it far more steadily than the few such frames of a whole game.
// Beside it the floor the machine sets today: a frame-sized copy, as the kept backdrop's
// restore costs, so a slow figure can be told from a slow machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <glm/glm.hpp>
#include <vector>

#include "GameRun.h"
#include "content/AutoplayBot.h"
#include "content/Startup.h"
#include "engine/core/ObjectQuery.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "game/duel/CupCtrl.h"

namespace {

// The distance from the camera of the nearest cup, or a large value without one.
float NearestCup() {
    const engine::Camera* camera = engine::Camera::main();
    std::vector<CupCtrl*> cups;
    engine::FindObjectsOfTypeAll(cups);
    float nearest = 1e9f;
    for (const CupCtrl* cup : cups)
        if (camera && cup->gameObject().activeInHierarchy())
            nearest = std::min(nearest, glm::distance(cup->transform().position(), camera->transform().position()));
    return nearest;
}

void BM_CloseUpFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    bench::GameRun run(3);
    engine::World& world = run.world;
    engine::OffscreenRenderer target(width, height, bench::GameRun::Font());
    const engine::ScopedPhase render(world, engine::FramePhase::Render, [&] { target.Render(); });
    content::Startup::Begin(world, "Boot");
    content::AutoplayBot::Spawn();
    // On until a cup comes within the close-up distance and stops coming nearer: at the lips.
    float last = 1e9f;
    bool held = false;
    while (!world.quitRequested && engine::Time::unscaledTime() < 3600.0) {
        world.Step(1.0 / 60);
        const float now = NearestCup();
        if (now < CupCtrl::kKeepSizeDistance && now >= last) {
            held = true;
            break;
        }
        last = now;
    }
    if (!held) {
        state.SkipWithError("the game ended without a close-up");
        return;
    }
    for (auto _ : state) target.Render();
    state.counters["triangles"] = static_cast<double>(target.triangleCount());
}

void BM_FrameCopyFloor(benchmark::State& state) {
    const size_t pixels = static_cast<size_t>(state.range(0)) * static_cast<size_t>(state.range(1));
    std::vector<uint32_t> from(pixels, 0xff203040u), to(pixels);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), pixels * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pixels * sizeof(uint32_t)));
}

}  // namespace

BENCHMARK(BM_CloseUpFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->ArgNames({"w", "h"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_FrameCopyFloor)->Args({540, 960})->Args({1080, 1920})->ArgNames({"w", "h"})->Unit(benchmark::kMicrosecond);
