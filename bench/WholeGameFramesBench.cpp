// A whole game played by the autoplay bot from the boot screen to the end, drawn by the
// software path at a fixed 60 frames a second, at 540 x 960 and 1080 x 1920: the cost of
// every frame's drawing as p50 / p90 / p99 / max, and of the duel's frames whole (update
// and drawing) as duel_p50 / duel_p99, the figures the budgets are for (at 540 x 960:
// 1.0 ms p50, 2.0 ms p99; at 1080 x 1920: 4.0 ms p99). Run it on one core (taskset -c N).
// Allocations are every malloc-family call (AllocCounter), SDL's included.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "GameRun.h"
#include "content/AutoplayBot.h"
#include "content/Startup.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefs.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/FontFace.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenRenderer.h"

namespace {

double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0.0;
    return sorted[std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())))];
}

void BM_WholeGameFrames(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const engine::FontFace font = bench::GameRun::Font();
    // Every frame's drawing; and the duel's frames (the "Game" scene) whole: update and
    // drawing, as a player's frame costs.
    std::vector<double> times, duelTimes;
    times.reserve(1 << 18);
    duelTimes.reserve(1 << 18);
    uint64_t skippedFrames = 0, insideFrames = 0;
    double changedShare = 0.0;
    uint64_t frames = 0, renderAllocs = 0, allocatingFrames = 0, steadyFrames = 0, steadyAllocs = 0;
    uint64_t seed = 3;
    // The most the kept text renderings and composed plates held at once.
    size_t platePeak = 0, textPeak = 0;
    uint64_t textSteps = 0, pictureSteps = 0;
    uint64_t duelSteps = 0, exceptedSteps = 0, exceptedAllocs = 0, allocatingSteps = 0, allocatingStepAllocs = 0;
    // LASTSIP_ALLOC_STACKS=1 prints where every counted duel step's allocations come from.
    const char* stacks = std::getenv("LASTSIP_ALLOC_STACKS");
    const bool trap = stacks != nullptr;
    const bool trapOtherOnly = trap && std::string(stacks) == "other";
    const char* perStepText = std::getenv("LASTSIP_ALLOC_STACKS_PER_STEP");
    const int perStep = perStepText ? std::atoi(perStepText) : 0;
    for (auto _ : state) {
        bench::GameRun run(seed++);
        engine::World& world = run.world;
        engine::OffscreenRenderer target(width, height, font);
        // A frame is steady when its update allocated nothing and it drew no new text,
        // scaled, composed or uploaded no picture and kept its backdrop: nothing new to
        // show, so drawing it must not allocate either.
        uint64_t updateMark = 0;
        bool somethingNew = false;
        const engine::ScopedPhase render(world, engine::FramePhase::Render, [&] {
            somethingNew = bench::AllocationCount() != updateMark;
            engine::FrameRenderer& frame = target.frame();
            // Pictures made: new text, scaled or composed copies, uploads, a backdrop drawn afresh.
            auto madeCount = [&frame] {
                return frame.text().renderCount() + frame.sprites().scaleCount() + frame.sprites().uploadCount() +
                       frame.backdropDrawCount();
            };
            const size_t made = madeCount();
            const bench::AllocationScope scope;
            const auto t0 = std::chrono::steady_clock::now();
            target.Render();
            const auto t1 = std::chrono::steady_clock::now();
            const uint64_t n = scope.count();
            somethingNew |= made != madeCount();
            // Frames not drawn at all, and drawn only inside rectangles (and how much of them).
            skippedFrames += frame.drawn() == engine::FrameRenderer::Drawn::Nothing;
            if (frame.drawn() == engine::FrameRenderer::Drawn::Inside) {
                ++insideFrames;
                int64_t area = 0;
                for (const SDL_Rect& r : frame.changedRects()) area += static_cast<int64_t>(r.w) * r.h;
                changedShare += static_cast<double>(area) / (static_cast<double>(width) * height);
            }
            if (times.size() < times.capacity())
                times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            ++frames;
            platePeak = std::max<size_t>(platePeak, frame.sprites().slicedBytes());
            textPeak = std::max<size_t>(textPeak, frame.text().bytes());
            renderAllocs += n;
            allocatingFrames += n > 0;
            if (!somethingNew && frames > 1) {
                ++steadyFrames;
                steadyAllocs += n;
            }
        });
        content::Startup::Begin(world, "Boot");
        content::AutoplayBot::Spawn();
        while (!world.quitRequested && engine::Time::unscaledTime() < 3600.0) {
            updateMark = bench::AllocationCount();
            const engine::Scene* scene = world.scenes().activeScene();
            const bool duel = scene && scene->name() == "Game";
            const bool loading = world.scenes().HasPendingLoad();
            const size_t copies = engine::CopiesMade();
            const size_t texts = target.frame().text().renderCount();
            const size_t scaled = target.frame().sprites().scaleCount() + target.frame().sprites().uploadCount();
            const int stacksBefore = bench::TrappedStackCount();
            if (duel && trap) bench::TrapAllocations(true);
            const auto t0 = std::chrono::steady_clock::now();
            world.Step(1.0 / 60);
            const auto t1 = std::chrono::steady_clock::now();
            if (trap) bench::TrapAllocations(false);
            const uint64_t stepAllocs = bench::AllocationCount() - updateMark;
            if (duel && duelTimes.size() < duelTimes.capacity())
                duelTimes.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            if (!duel) continue;
            // Whole steps: update, tweens and drawing. Excepted: a scene load under way
            // and the frames that copy objects (a rack's cups, a panel opening).
            const bool excepted = loading || world.scenes().HasPendingLoad() || world.scenes().activeScene() != scene ||
                                  engine::CopiesMade() != copies;
            ++duelSteps;
            if (excepted) {
                ++exceptedSteps;
                exceptedAllocs += stepAllocs;
                bench::ForgetTrappedStacksSince(stacksBefore);
            } else if (stepAllocs > 0) {
                ++allocatingSteps;
                allocatingStepAllocs += stepAllocs;
                // What else the step did: new text drawn, a picture scaled or uploaded.
                if (target.frame().text().renderCount() != texts)
                    ++textSteps;
                else if (target.frame().sprites().scaleCount() + target.frame().sprites().uploadCount() != scaled)
                    ++pictureSteps;
                // LASTSIP_ALLOC_STACKS=other keeps only the steps that did neither.
                if (trapOtherOnly && target.frame().text().renderCount() + target.frame().sprites().scaleCount() +
                                             target.frame().sprites().uploadCount() !=
                                         texts + scaled)
                    bench::ForgetTrappedStacksSince(stacksBefore);
                else if (perStep > 0)
                    bench::ForgetTrappedStacksSince(stacksBefore + perStep);
            }
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["kept_plates_peak_bytes"] = static_cast<double>(platePeak);
    state.counters["kept_text_peak_bytes"] = static_cast<double>(textPeak);
    std::sort(duelTimes.begin(), duelTimes.end());
    state.counters["duel_frames"] = static_cast<double>(duelTimes.size());
    state.counters["duel_p50_ms"] = Percentile(duelTimes, 0.50);
    state.counters["duel_p99_ms"] = Percentile(duelTimes, 0.99);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["frames_not_drawn"] = static_cast<double>(skippedFrames);
    state.counters["frames_drawn_inside"] = static_cast<double>(insideFrames);
    state.counters["inside_share_of_frame"] = insideFrames ? changedShare / static_cast<double>(insideFrames) : 0.0;
    state.counters["p50_ms"] = Percentile(times, 0.50);
    state.counters["p90_ms"] = Percentile(times, 0.90);
    state.counters["p99_ms"] = Percentile(times, 0.99);
    state.counters["max_ms"] = times.empty() ? 0.0 : times.back();
    state.counters["allocs/frame"] = frames ? static_cast<double>(renderAllocs) / static_cast<double>(frames) : 0.0;
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    if (trap) bench::PrintTrappedStacks();
    state.counters["duel_steps"] = static_cast<double>(duelSteps);
    state.counters["duel_steps_copying_or_loading"] = static_cast<double>(exceptedSteps);
    state.counters["their_allocs"] = static_cast<double>(exceptedAllocs);
    state.counters["other_duel_steps_allocating"] = static_cast<double>(allocatingSteps);
    state.counters["their_allocs_"] = static_cast<double>(allocatingStepAllocs);
    state.counters["of_which_new_text"] = static_cast<double>(textSteps);
    state.counters["of_which_new_picture"] = static_cast<double>(pictureSteps);
    state.counters["steady_allocs/frame"] =
        steadyFrames ? static_cast<double>(steadyAllocs) / static_cast<double>(steadyFrames) : 0.0;
}

}  // namespace

BENCHMARK(BM_WholeGameFrames)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->ArgNames({"w", "h"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
