#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "content/AutoplayBot.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/FontFace.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "support/GameFixture.h"

namespace {

engine::FontFace ShippedFont() {
    std::string error;
    const auto found = engine::FontFace::Find("", LASTSIP_ASSETS_DIR, &error);
    return found ? *found : engine::FontFace{};
}

// Pixels that differ between two surfaces of one size, and the first of them.
long DifferentPixels(const SDL_Surface* a, const SDL_Surface* b, SDL_Point& first) {
    long n = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + y * a->pitch);
        const auto* rb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + y * b->pitch);
        if (std::memcmp(ra, rb, static_cast<size_t>(a->w) * 4) == 0) continue;
        for (int x = 0; x < a->w; ++x)
            if (ra[x] != rb[x] && n++ == 0) first = SDL_Point{x, y};
    }
    return n;
}

class IncrementalFramesTest : public GameFixture {};

}  // namespace

// A whole game drawn every frame twice: over the last frame, only where it changed, and
// whole. The two pictures must be the same on every frame.
TEST_F(IncrementalFramesTest, AWholeGameDrawnOnlyWhereItChangedLooksTheSameAsDrawnWhole) {
    const engine::FontFace font = ShippedFont();
    engine::OffscreenRenderer changed(540, 960, font), whole(540, 960, font);
    ASSERT_TRUE(changed.ok() && whole.ok());
    whole.frame().SetIncremental(false);
    long frames = 0, inside = 0, nothing = 0, keeping = 0, firstBad = -1, badPixels = 0;
    SDL_Point badAt{0, 0};
    double badTime = 0.0;
    std::string badScene;
    const engine::ScopedPhase render(world, engine::FramePhase::Render, [&] {
        changed.Render();
        whole.Render();
        ++frames;
        inside += changed.frame().drawn() == engine::FrameRenderer::Drawn::Inside;
        nothing += changed.frame().drawn() == engine::FrameRenderer::Drawn::Nothing;
        keeping += changed.frame().keptRendererCount() > 0;
        if (firstBad >= 0) return;
        const long n = DifferentPixels(changed.surface(), whole.surface(), badAt);
        if (n == 0) return;
        firstBad = frames;
        badPixels = n;
        badTime = engine::Time::unscaledTime();
        badScene = world.scenes().activeScene() ? world.scenes().activeScene()->name() : "";
        changed.SavePng("incremental-first-bad-changed.png");
        whole.SavePng("incremental-first-bad-whole.png");
    });
    engine::Random::InitState(3);
    Begin("Boot");
    content::AutoplayBot::Spawn();
    // At 30 frames a second: half the frames of a player's, twice the change in each.
    for (int step = 0; step < 60 * 60 * 30 && !world.quitRequested; ++step) world.Step(1.0 / 30);
    ASSERT_TRUE(world.quitRequested) << "the game did not end";
    EXPECT_EQ(firstBad, -1) << "frame " << firstBad << " (" << badTime << " s, scene " << badScene << "): " << badPixels
                            << " pixels differ, the first at (" << badAt.x << ", " << badAt.y
                            << "); both pictures written beside the test";
    // Every way of doing less took part: kept triangles, fewer sorts, less or nothing drawn.
    EXPECT_GT(inside, frames / 10) << "of " << frames;
    EXPECT_GT(nothing, 0) << "of " << frames;
    EXPECT_GT(keeping, frames / 2) << "of " << frames;
    EXPECT_LT(changed.frame().worldSortCount(), whole.frame().worldSortCount());
    std::printf(
        "%ld frames: %ld drawn inside rectangles, %ld not drawn, %ld keeping triangles; sorts %zu against %zu\n",
        frames, inside, nothing, keeping, changed.frame().worldSortCount(), whole.frame().worldSortCount());
}
