/*
 * Draws one seeded picture through each drawing path this machine offers and demands the same
 * pixels from all of them. DrawSet switches to a path, draws the set and returns the frame; the
 * portable loops give the reference frame, and a pinned checksum ties that reference to earlier
 * runs. The chosen path outlives a test, so the fixture puts back the one it found. The last test
 * covers the names of the paths and whether they can be chosen.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Rasterizer.h"
#include "engine/render/SimdPath.h"

namespace rendertest {
namespace {

using engine::SimdPath;

// A seeded set of everything the rasteriser's paths draw: flat, shaded and textured
// triangles (opaque and blended, slivers among them) and pictures drawn 1:1 and scaled,
// tinted and plain, from straight RGBA and from kept frame pixels, over a noisy backdrop.
std::vector<uint32_t> DrawSet(SimdPath::Path path) {
    // EXPECT, because ASSERT_TRUE does not compile in a function that returns a value; after a
    // failure the drawing still goes on.
    EXPECT_TRUE(SimdPath::Use(path));
    constexpr int kW = 203, kH = 157;  // odd sizes: groups meet the right edge
    std::vector<uint32_t> pixels(kW * kH);
    // Sizes, positions and colours all come from this one sequence, so adding, dropping or
    // reordering a draw from it changes everything after it and moves kPinned.
    std::mt19937 rng(20270103);
    auto byte = [&] { return static_cast<uint8_t>(rng() & 255); };
    for (uint32_t& p : pixels) p = rng();
    engine::Rasterizer r;
    r.SetTarget({pixels.data(), kW, kH, kW});

    constexpr int kTw = 37, kTh = 29;
    std::vector<uint8_t> rgba(kTw * kTh * 4);
    // Alpha bytes whose index divides by 7 are solid: i = 7, 35, 63, so pixels 1, 8, 15 and so on.
    // byte() is not called for those.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = i % 4 == 3 && i % 7 == 0 ? 255 : byte();
    std::vector<uint32_t> argb(kTw * kTh);
    for (uint32_t& p : argb) p = rng();
    engine::Texels straight;
    straight.rgba = rgba.data(), straight.width = kTw, straight.height = kTh, straight.pitch = kTw;
    engine::Texels kept;
    kept.argb = argb.data(), kept.width = kTw, kept.height = kTh, kept.pitch = kTw;

    // Corners reach 20 pixels past the frame on all sides, so clipping is part of the picture.
    std::uniform_real_distribution<float> x(-20.f, kW + 20.f), y(-20.f, kH + 20.f), uv(0.f, 1.f);
    for (int i = 0; i < 400; ++i) {
        SDL_Vertex v[3];
        const bool flat = i % 5 == 0, sliver = i % 11 == 0;
        const SDL_Color c{byte(), byte(), byte(), static_cast<Uint8>(i % 3 == 0 ? 255 : byte())};
        for (int k = 0; k < 3; ++k) {
            v[k].position = {x(rng), y(rng)};
            v[k].color = flat ? c : SDL_Color{byte(), byte(), byte(), static_cast<Uint8>(i % 3 == 0 ? 255 : byte())};
            v[k].tex_coord = {uv(rng), uv(rng)};
        }
        if (sliver) v[2].position = {v[0].position.x + 0.3f, v[1].position.y};
        const int idx[3] = {0, 1, 2};
        r.DrawTriangles(v, 3, idx, 3, i % 4 == 1 ? &straight : nullptr, i % 2 == 0);
    }
    for (int i = 0; i < 120; ++i) {
        // The offset is at most 7 and the size 29 by 21, so the source ends at 36 of 37 columns
        // and 28 of 29 rows at the furthest.
        const SDL_Rect src{static_cast<int>(rng() % 8), static_cast<int>(rng() % 8), kTw - 8, kTh - 8};
        const bool scaled = i % 3 != 0;
        const SDL_Rect dst{static_cast<int>(rng() % kW) - 10, static_cast<int>(rng() % kH) - 10,
                           scaled ? 5 + static_cast<int>(rng() % 90) : src.w,
                           scaled ? 5 + static_cast<int>(rng() % 70) : src.h};
        const SDL_Color m = i % 2 ? SDL_Color{255, 255, 255, 255} : SDL_Color{byte(), byte(), byte(), byte()};
        // Kept pixels need i % 4 == 2 and an unscaled picture (i % 3 == 0), which gives i = 6, 18,
        // 30 and so on.
        r.Blit(i % 4 == 2 && !scaled ? kept : straight, src, dst, m, i % 5 != 0, i % 7 == 0, i % 6 == 0);
        r.FillRect({static_cast<int>(rng() % kW), static_cast<int>(rng() % kH), 31, 9},
                   SDL_Color{byte(), byte(), byte(), byte()}, true);
    }
    return pixels;
}

// Takes the bytes by shifting, lowest first, so the sum does not depend on the machine's byte
// order.
uint64_t Checksum(const std::vector<uint32_t>& pixels) {
    uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (uint32_t p : pixels)
        for (int k = 0; k < 4; ++k) h = (h ^ ((p >> (8 * k)) & 255)) * 1099511628211ull;
    return h;
}

class SimdPathTest : public testing::Test {
protected:
    // before_ is read when the fixture is built, ahead of any Use in the test body.
    ~SimdPathTest() override { SimdPath::Use(before_); }
    SimdPath::Path before_ = SimdPath::Current();
};

// Pinned from the portable loops: a change to what any path draws shows here first
// (last moved when textured spans came to filter between texels).
constexpr uint64_t kPinned = 0xa5670ee2c2cecbf6ull;

TEST_F(SimdPathTest, EveryPathDrawsThePortablePixels) {
    const std::vector<uint32_t> portable = DrawSet(SimdPath::Path::Portable);
    EXPECT_EQ(Checksum(portable), kPinned) << std::hex << "portable checksum 0x" << Checksum(portable);
    // The portable path is in this list too; its second run shows that DrawSet repeats itself.
    for (SimdPath::Path path : SimdPath::Available()) {
        SCOPED_TRACE(std::string(SimdPath::Name(path)));
        const std::vector<uint32_t> drawn = DrawSet(path);
        // Starting at the size lets min settle on the lowest differing index. Index 500 is row 2,
        // column 94 of the 203-pixel-wide frame.
        size_t differ = 0, first = drawn.size();
        for (size_t i = 0; i < drawn.size(); ++i)
            if (drawn[i] != portable[i]) {
                ++differ;
                first = std::min(first, i);
            }
        EXPECT_EQ(differ, 0u) << "first at pixel " << first;
        EXPECT_EQ(Checksum(drawn), kPinned);
    }
}

TEST_F(SimdPathTest, NamesAndAvailability) {
    const auto paths = SimdPath::Available();
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.front(), SimdPath::Path::Portable) << "the portable loops are built on every target";
#if defined(__x86_64__)
    EXPECT_TRUE(SimdPath::IsAvailable(SimdPath::Path::Sse2)) << "x86-64 always has SSE2";
#endif
    for (SimdPath::Path p : {SimdPath::Path::Portable, SimdPath::Path::Sse2, SimdPath::Path::Avx2}) {
        SimdPath::Path parsed = SimdPath::Path::Portable;
        EXPECT_TRUE(SimdPath::Parse(SimdPath::Name(p), parsed));
        EXPECT_EQ(parsed, p);
        // Use is also tried with paths this machine may lack: it must then refuse and return
        // false.
        EXPECT_EQ(SimdPath::Use(p), SimdPath::IsAvailable(p));
    }
    // Starts away from Portable, so a Parse that reset its output on failure would be noticed.
    SimdPath::Path parsed = SimdPath::Path::Avx2;
    EXPECT_FALSE(SimdPath::Parse("neon", parsed));
    EXPECT_EQ(parsed, SimdPath::Path::Avx2) << "an unknown name changes nothing";
}

}  // namespace
}  // namespace rendertest
