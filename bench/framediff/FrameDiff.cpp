// Plays a whole autoplay game and draws every frame twice, with our own rasteriser and
// with SDL's software renderer, and reports how far the pictures are apart: the largest
// channel difference of each frame, the worst frame over the game and how many of its
// pixels differ by more than a rounding step, and that share over all frames. The worst frame's two pictures go to the
// output folder to be looked at.
//   last-sip-framediff [--seed N] [--size WxH] [--out DIR]
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "content/AutoplayBot.h"
#include "content/Startup.h"
#include "engine/assets/Prefs.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/FontFace.h"
#include "engine/render/OffscreenRenderer.h"

namespace {

// Two offscreen renderers, one per backend, draw the same world in one Render-phase hook, so each
// pair of pictures shows the same game state. Compare reduces each pair to a Difference, which the
// hook appends to per-frame lists and weighs against the worst so far. The hook has to be in place
// before the boot scene starts and the world is stepped. Once the game ends, the lists are sorted
// and printed as percentiles.
struct Difference {
    int largest = 0;
    int pixelsOver = 0;  // pixels with a channel more than kRounding apart
};
constexpr int kRounding = 8;

// Takes 32-bit pixels and compares the low three bytes, ignoring the top one. The loops run over
// a's size, so b must be at least as large.
Difference Compare(const SDL_Surface* a, const SDL_Surface* b) {
    Difference d;
    for (int y = 0; y < a->h; ++y) {
        // The pitch is in bytes and may exceed the row's pixels, so the row offset is added before
        // the cast to 32-bit pixels.
        const auto* pa = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + y * a->pitch);
        const auto* pb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) {
            int worst = 0;
            for (int shift = 0; shift < 24; shift += 8)
                worst = std::max(worst, std::abs(static_cast<int>((pa[x] >> shift) & 255) -
                                                 static_cast<int>((pb[x] >> shift) & 255)));
            d.largest = std::max(d.largest, worst);
            // A pixel counts once, by its worst channel: differences of 3, 8 and 0 leave the count
            // alone, 3, 9 and 0 add one.
            d.pixelsOver += worst > kRounding;
        }
    }
    return d;
}

}  // namespace

int main(int argc, char** argv) {
    uint64_t seed = 3;
    int width = 540, height = 960;
    std::filesystem::path out = "framediff";
    // Arguments are read in flag and value pairs; a last one without a partner is not looked at.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--seed") {
            seed = std::strtoull(value.c_str(), nullptr, 10);
        } else if (flag == "--size") {
            if (std::sscanf(value.c_str(), "%dx%d", &width, &height) != 2 || width < 1 || height < 1) return 2;
        } else if (flag == "--out") {
            out = value;
        } else {
            std::fprintf(stderr, "usage: %s [--seed N] [--size WxH] [--out DIR]\n", argv[0]);
            return 2;
        }
    }
    std::filesystem::create_directories(out);
    engine::Log::SetStderr(false);
    content::Startup::InstallServices(false, false);
    engine::World world;
    engine::ResourceStore::Of(world).SetRoot(LASTSIP_ASSETS_DIR);
    engine::PrefsStore prefs;
    world.SetPrefs(&prefs);
    // The bot picks its cups with this generator, so it is seeded before the game begins.
    engine::Random::InitState(seed);
    std::string error;
    const auto found = engine::FontFace::Find("", LASTSIP_ASSETS_DIR, &error);
    const engine::FontFace font = found ? *found : engine::FontFace{};
    using Backend = engine::OffscreenRenderer::Backend;
    engine::OffscreenRenderer spans(width, height, font, Backend::Spans);
    engine::OffscreenRenderer sdl(width, height, font, Backend::SdlSoftware);
    if (!spans.ok() || !sdl.ok()) {
        std::fprintf(stderr, "%s%s\n", spans.error().c_str(), sdl.error().c_str());
        return 1;
    }

    std::vector<int> largest, over;
    Difference worst;
    size_t worstFrame = 0;
    double worstTime = 0.0;
    const engine::ScopedPhase render(world, engine::FramePhase::Render, [&] {
        spans.Render();
        sdl.Render();
        const Difference d = Compare(spans.surface(), sdl.surface());
        largest.push_back(d.largest);
        over.push_back(d.pixelsOver);
        // The first frame is taken even if identical, so there are pictures to save. After that
        // the channel difference decides and the pixel count breaks ties: 12 with 55 pixels
        // replaces 12 with 40, but 11 with 900 does not.
        if (largest.size() == 1 || d.largest > worst.largest ||
            (d.largest == worst.largest && d.pixelsOver > worst.pixelsOver)) {
            worst = d;
            worstFrame = largest.size() - 1;
            worstTime = engine::Time::unscaledTime();
            // Saved at once, over the previous worst, because the next frame is drawn with the
            // same renderers.
            spans.SavePng(out / "worst-spans.png");
            sdl.SavePng(out / "worst-sdl.png");
        }
    });
    content::Startup::Begin(world, "Boot");
    content::AutoplayBot::Spawn();
    while (!world.quitRequested && engine::Time::unscaledTime() < 3600.0) world.Step(1.0 / 60);

    std::vector<int> sorted = largest;
    std::sort(sorted.begin(), sorted.end());
    // With 5 frames, p 0.5 gives index 2, the middle one, and 0.99 gives 4, the last.
    const auto at = [&](double p) {
        return sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, static_cast<size_t>(p * sorted.size()))];
    };
    std::printf("frames %zu at %dx%d, seed %llu\n", largest.size(), width, height,
                static_cast<unsigned long long>(seed));
    std::printf("largest channel difference per frame: p50 %d, p90 %d, p99 %d, max %d\n", at(0.5), at(0.9), at(0.99),
                sorted.empty() ? 0 : sorted.back());
    // Sorted separately from the channel differences, so the two maxima printed may come from
    // different frames.
    std::sort(over.begin(), over.end());
    const double pixels = static_cast<double>(width) * height;
    const auto share = [&](double p) {
        return over.empty() ? 0.0
                            : 100.0 * over[std::min(over.size() - 1, static_cast<size_t>(p * over.size()))] / pixels;
    };
    std::printf("pixels more than %d apart per frame: p50 %.3f%%, p99 %.3f%%, max %.3f%%\n", kRounding, share(0.5),
                share(0.99), over.empty() ? 0.0 : 100.0 * over.back() / pixels);
    std::printf("worst frame %zu (%.2f s): largest %d, %d pixels (%.3f%%) more than %d apart; pictures in %s\n",
                worstFrame, worstTime, worst.largest, worst.pixelsOver,
                100.0 * worst.pixelsOver / (static_cast<double>(width) * height), kRounding, out.c_str());
    // Differences don't affect the exit code: 1 means a renderer failed, 2 bad arguments.
    return 0;
}
