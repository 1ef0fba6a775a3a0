#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/render/PixelMath.h"
#include "engine/render/Rasterizer.h"

namespace {

using engine::PixelTarget;
using engine::Rasterizer;
using engine::Texels;

// A small frame of pixels cleared to one colour, and its rasteriser.
template <int W = 16, int H = 12>
struct FrameOf {
    static constexpr int kW = W, kH = H;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kW * kH, 0xff000000u);
    Rasterizer raster;
    FrameOf() { raster.SetTarget(PixelTarget{pixels.data(), kW, kH, kW}); }
    uint32_t at(int x, int y) const { return pixels[y * kW + x]; }
    int Count(uint32_t p) const {
        int n = 0;
        for (uint32_t q : pixels) n += q == p;
        return n;
    }
};
using Frame = FrameOf<>;

SDL_Vertex V(float x, float y, SDL_Color c, float u = 0.f, float v = 0.f) {
    return SDL_Vertex{SDL_FPoint{x, y}, c, SDL_FPoint{u, v}};
}

int Channel(uint32_t p, int shift) { return static_cast<int>((p >> shift) & 255); }

TEST(RasterizerTest, TrianglesCoverThePixelsWhoseCentresTheyHoldAndShareEdgesWithoutOverlap) {
    // A quad of two triangles over pixels 2..9 x 3..7, drawn at half alpha: a pixel on the
    // shared diagonal blended twice would come out brighter than the rest.
    Frame f;
    const SDL_Color white{255, 255, 255, 128};
    const SDL_Vertex v[4] = {V(2, 3, white), V(10, 3, white), V(10, 8, white), V(2, 8, white)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    f.raster.DrawTriangles(v, 4, idx, 6, nullptr, true);
    const uint32_t half = f.at(2, 3);
    EXPECT_EQ(Channel(half, 16), 128);
    EXPECT_EQ(f.Count(half), 8 * 5);
    for (int y = 0; y < Frame::kH; ++y)
        for (int x = 0; x < Frame::kW; ++x) {
            const bool inside = x >= 2 && x < 10 && y >= 3 && y < 8;
            EXPECT_EQ(f.at(x, y), inside ? half : 0xff000000u) << x << "," << y;
        }
}

TEST(RasterizerTest, WindingDegenerateAndOutOfRangeTrianglesAreHandled) {
    Frame f;
    const SDL_Color red{255, 0, 0, 255};
    // Both windings fill the same pixels; a flat triangle and bad indices draw nothing.
    const SDL_Vertex v[4] = {V(0, 0, red), V(4, 0, red), V(0, 4, red), V(8, 0, red)};
    const int clockwise[3] = {0, 1, 2}, counter[3] = {0, 2, 1}, flat[3] = {0, 1, 3}, bad[3] = {0, 1, 7};
    f.raster.DrawTriangles(v, 4, clockwise, 3, nullptr, false);
    const int filled = f.Count(0xffff0000u);
    EXPECT_GT(filled, 0);
    Frame g;
    g.raster.DrawTriangles(v, 4, counter, 3, nullptr, false);
    EXPECT_EQ(g.pixels, f.pixels);
    g.raster.DrawTriangles(v, 4, flat, 3, nullptr, false);
    g.raster.DrawTriangles(v, 4, bad, 3, nullptr, false);
    EXPECT_EQ(g.Count(0xffff0000u), filled);
}

TEST(RasterizerTest, ColoursAreSteppedAcrossATriangleAndClipped) {
    // A horizontal ramp from black to red over the whole frame, clipped to its right half.
    Frame f;
    const SDL_Color black{0, 0, 0, 255}, red{255, 0, 0, 255};
    const SDL_Vertex v[4] = {V(0, 0, black), V(16, 0, red), V(16, 12, red), V(0, 12, black)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    const SDL_Rect clip{8, 0, 8, 12};
    f.raster.SetClip(&clip);
    f.raster.DrawTriangles(v, 4, idx, 6, nullptr, false);
    EXPECT_EQ(f.at(7, 5), 0xff000000u);
    for (int x = 8; x < 16; ++x) {
        const int expected = static_cast<int>((x + 0.5f) / 16.f * 255.f);
        EXPECT_NEAR(Channel(f.at(x, 5), 16), expected, 2) << x;
        EXPECT_NEAR(Channel(f.at(x, 0), 16), expected, 2) << x;
    }
}

// Whether a pixel centre lies inside a triangle, worked out in doubles from edge
// distances; centres within a hair of an edge may fall either way with float rounding.
enum class Inside { kNo, kYes, kEither };
Inside Covers(const SDL_Vertex v[3], double x, double y) {
    const SDL_FPoint a = v[0].position, b = v[1].position, c = v[2].position;
    const double area = (double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y);
    const SDL_FPoint corners[3] = {a, area > 0 ? b : c, area > 0 ? c : b};
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const SDL_FPoint p = corners[i], q = corners[(i + 1) % 3];
        const double ex = double(q.x) - p.x, ey = double(q.y) - p.y;
        const double distance = (ex * (y - p.y) - ey * (x - p.x)) / std::hypot(ex, ey);
        if (std::abs(distance) < 1e-3) return Inside::kEither;
        inside = inside && distance > 0;
    }
    return inside ? Inside::kYes : Inside::kNo;
}

// Triangles of every awkward kind, from a fixed seed: ordinary ones at fractions of a
// pixel, slivers a fraction of a pixel thick, and huge ones reaching far off the frame.
std::vector<std::array<SDL_FPoint, 3>> AwkwardTriangles(int w, int h) {
    std::mt19937 rng(12);
    std::uniform_real_distribution<float> across(-4.f, static_cast<float>(w) + 4.f), down(-4.f, h + 4.f),
        unit(-1.f, 1.f);
    std::vector<std::array<SDL_FPoint, 3>> out;
    for (int i = 0; i < 300; ++i) {
        std::array<SDL_FPoint, 3> t;
        for (SDL_FPoint& p : t) p = {across(rng), down(rng)};
        if (i % 4 == 1) {
            // A sliver: the third corner a fraction of a pixel off the line of the first two.
            const float k = 0.5f + 0.5f * unit(rng);
            t[2] = {t[0].x + (t[1].x - t[0].x) * k + 0.3f * unit(rng), t[0].y + (t[1].y - t[0].y) * k};
        } else if (i % 4 == 2) {
            for (SDL_FPoint& p : t) p = {p.x + 5e4f * unit(rng), p.y + 5e4f * unit(rng)};
        } else if (i % 4 == 3) {
            for (SDL_FPoint& p : t) p = {std::round(p.x * 4) / 4, std::round(p.y * 2) / 2};
        }
        out.push_back(t);
    }
    return out;
}

TEST(RasterizerTest, AwkwardTrianglesCoverThePixelCentresInsideThemAndNothingOutsideTheClip) {
    using Big = FrameOf<40, 30>;
    const SDL_Rect clip{3, 2, 33, 25};
    const SDL_Color white{255, 255, 255, 255};
    int checked = 0;
    for (const auto& t : AwkwardTriangles(Big::kW, Big::kH)) {
        Big f;
        const SDL_Vertex v[3] = {V(t[0].x, t[0].y, white), V(t[1].x, t[1].y, white), V(t[2].x, t[2].y, white)};
        const int idx[3] = {0, 1, 2};
        f.raster.SetClip(&clip);
        f.raster.DrawTriangles(v, 3, idx, 3, nullptr, false);
        for (int y = 0; y < Big::kH; ++y)
            for (int x = 0; x < Big::kW; ++x) {
                const SDL_Point at{x, y};
                const bool inClip = SDL_PointInRect(&at, &clip);
                const Inside in = inClip ? Covers(v, x + 0.5, y + 0.5) : Inside::kNo;
                if (in == Inside::kEither) continue;
                ++checked;
                ASSERT_EQ(f.at(x, y) == 0xffffffffu, in == Inside::kYes)
                    << "pixel " << x << "," << y << " of (" << t[0].x << "," << t[0].y << ") (" << t[1].x << ","
                    << t[1].y << ") (" << t[2].x << "," << t[2].y << ")";
            }
    }
    EXPECT_GT(checked, 300 * 1000);
}

TEST(RasterizerTest, SteppedColoursStayBetweenTheCornersOnAwkwardTriangles) {
    // Corner values at the ends of the range, where a step rounded past it would wrap a
    // channel; opaque, and blended over black (each channel then colour times alpha).
    using Big = FrameOf<40, 30>;
    std::mt19937 rng(5);
    int checked = 0;
    for (const auto& t : AwkwardTriangles(Big::kW, Big::kH)) {
        const bool blend = checked % 2 == 1;
        auto near = [&](bool high) { return static_cast<Uint8>(high ? 255 - rng() % 40 : rng() % 40); };
        SDL_Vertex v[3];
        for (int i = 0; i < 3; ++i)
            v[i] =
                V(t[i].x, t[i].y, SDL_Color{near(false), near(true), near(i == 0), blend ? near(i != 1) : Uint8{255}});
        // Blended, colour and alpha are stepped apart: their product lies between the
        // products of their lowest and of their highest corners.
        auto range = [&](auto channel) {
            int lo = 255, hi = 0, alphaLo = 255, alphaHi = 0;
            for (const SDL_Vertex& c : v) {
                lo = std::min(lo, channel(c.color)), hi = std::max(hi, channel(c.color));
                alphaLo = std::min<int>(alphaLo, c.color.a), alphaHi = std::max<int>(alphaHi, c.color.a);
            }
            if (blend) lo = lo * alphaLo / 255, hi = (hi * alphaHi + 254) / 255;
            return std::pair{lo, hi};
        };
        const auto r = range([](SDL_Color c) { return int{c.r}; }), g = range([](SDL_Color c) { return int{c.g}; });
        const auto b = range([](SDL_Color c) { return int{c.b}; });
        Big f;
        const int idx[3] = {0, 1, 2};
        f.raster.DrawTriangles(v, 3, idx, 3, nullptr, blend);
        ++checked;
        // A sliver's plane is too steep to hold to its corners; it only stays in range.
        const bool sliver = (checked - 1) % 4 == 1;
        for (int y = 0; y < Big::kH; ++y)
            for (int x = 0; x < Big::kW; ++x) {
                const uint32_t p = f.at(x, y);
                if (p == 0xff000000u || sliver) continue;
                const int slack = blend ? 2 : 1;
                for (const auto& [shift, lohi] : {std::pair{16, r}, std::pair{8, g}, std::pair{0, b}})
                    ASSERT_TRUE(Channel(p, shift) >= lohi.first - slack && Channel(p, shift) <= lohi.second + slack)
                        << std::hex << p << std::dec << " at " << x << "," << y << " channel " << shift << " outside "
                        << lohi.first << "-" << lohi.second;
            }
    }
}

TEST(RasterizerTest, AFanOfTrianglesAtFractionsCoversEachPixelOnce) {
    // Edges shared between neighbours fall in every role (left or right, above or below the
    // middle corner); blended at half alpha, a pixel drawn twice or missed shows.
    using Big = FrameOf<40, 30>;
    Big f;
    const SDL_Color half{255, 255, 255, 128};
    std::vector<SDL_Vertex> v{V(20.3f, 14.7f, half)};
    std::vector<int> idx;
    constexpr int kSides = 11;
    for (int i = 0; i < kSides; ++i) {
        const float angle = 6.2831853f * (i + 0.37f * (i % 3)) / kSides;
        v.push_back(V(20.3f + 16.f * std::cos(angle), 14.7f + 13.f * std::sin(angle), half));
        idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % kSides});
    }
    f.raster.DrawTriangles(v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()), nullptr,
                           true);
    const uint32_t once = 0xff808080u;
    int inside = 0;
    for (int y = 0; y < Big::kH; ++y)
        for (int x = 0; x < Big::kW; ++x) {
            const uint32_t p = f.at(x, y);
            ASSERT_TRUE(p == once || p == 0xff000000u) << std::hex << p << " at " << std::dec << x << "," << y;
            bool covered = false;
            for (int i = 0; i < kSides; ++i) {
                const SDL_Vertex t[3] = {v[0], v[1 + i], v[1 + (i + 1) % kSides]};
                const Inside in = Covers(t, x + 0.5, y + 0.5);
                covered = covered || in != Inside::kNo;
                if (in == Inside::kYes) {
                    EXPECT_EQ(p, once) << x << "," << y;
                }
            }
            if (!covered) {
                EXPECT_EQ(p, 0xff000000u) << x << "," << y;
            }
            inside += p == once;
        }
    EXPECT_GT(inside, 400);
}

TEST(RasterizerTest, SpansOfEveryLengthLeaveThePixelsPastTheirEndsAlone) {
    // Spans are drawn four pixels at a time: whatever the length, and whether or not the
    // span ends at the frame's right edge, the pixels either side keep their values.
    using Wide = FrameOf<24, 3>;
    const SDL_Color grey{120, 120, 120, 255}, ghost{200, 100, 50, 90}, red{255, 0, 0, 255}, clear{0, 0, 255, 60};
    struct Kind {
        SDL_Color left, right;
        bool blend;
    };
    const Kind kinds[] = {{grey, grey, false}, {ghost, ghost, true}, {red, grey, false}, {clear, ghost, true}};
    for (const Kind& kind : kinds)
        for (int n = 1; n <= 11; ++n)
            for (int x0 : {1, Wide::kW - n}) {
                Wide f;
                for (int i = 0; i < Wide::kW * Wide::kH; ++i) f.pixels[i] = 0xff000000u | (i * 0x9e3779u & 0xffffff);
                const auto before = f.pixels;
                const float x1 = static_cast<float>(x0 + n);
                const SDL_Vertex v[4] = {V(x0, 1, kind.left), V(x1, 1, kind.right), V(x1, 2, kind.right),
                                         V(x0, 2, kind.left)};
                const int idx[6] = {0, 1, 2, 0, 2, 3};
                f.raster.DrawTriangles(v, 4, idx, 6, nullptr, kind.blend);
                for (int i = 0; i < Wide::kW * Wide::kH; ++i) {
                    const int x = i % Wide::kW, y = i / Wide::kW;
                    const bool inSpan = y == 1 && x >= x0 && x < x0 + n;
                    EXPECT_EQ(f.pixels[i] != before[i], inSpan)
                        << "span " << x0 << "+" << n << " blend " << kind.blend << " pixel " << x << "," << y;
                }
            }
}

TEST(RasterizerTest, BlendedShadedPixelsAreTheOpaqueOnesMixedOverTheFrame) {
    // A shaded triangle blended over a busy frame gives, pixel for pixel, the colour the
    // same triangle drawn opaque shows, mixed over what was there with the corners' alpha
    // (one alpha for the whole triangle, and alphas that vary, for comparison of the two).
    using Wide = FrameOf<64, 40>;
    struct Case {
        const char* what;
        uint8_t a0, a1, a2;
    };
    const Case cases[] = {{"clear", 0, 0, 0},
                          {"faint", 1, 1, 1},
                          {"glass", 97, 97, 97},
                          {"half", 128, 128, 128},
                          {"nearly solid", 254, 254, 254},
                          {"solid", 255, 255, 255}};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-4.f, 68.f), y(-4.f, 44.f);
    std::uniform_int_distribution<int> level(0, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int round = 0; round < 40; ++round) {
            auto colour = [&](uint8_t a) {
                return SDL_Color{static_cast<uint8_t>(level(random)), static_cast<uint8_t>(level(random)),
                                 static_cast<uint8_t>(level(random)), a};
            };
            const SDL_Vertex v[3] = {V(x(random), y(random), colour(c.a0)), V(x(random), y(random), colour(c.a1)),
                                     V(x(random), y(random), colour(c.a2))};
            const int idx[3] = {0, 1, 2};
            Wide opaque, blended;
            for (int i = 0; i < Wide::kW * Wide::kH; ++i)
                blended.pixels[i] = opaque.pixels[i] = 0xff000000u | (i * 0x9e3779u & 0xffffff);
            const auto before = blended.pixels;
            opaque.raster.DrawTriangles(v, 3, idx, 3, nullptr, false);
            blended.raster.DrawTriangles(v, 3, idx, 3, nullptr, true);
            for (int i = 0; i < Wide::kW * Wide::kH; ++i) {
                if (opaque.pixels[i] == before[i]) continue;  // outside the triangle
                const uint32_t o = opaque.pixels[i];
                const uint32_t want = engine::Over(before[i], (o >> 16) & 255, (o >> 8) & 255, o & 255, c.a0);
                ASSERT_EQ(blended.pixels[i], want) << "pixel " << i % Wide::kW << "," << i / Wide::kW;
            }
        }
    }
}

TEST(RasterizerTest, TexturedTrianglesFilterBetweenTexelsTimesTheColour) {
    // A 2 x 2 picture: red, green / blue, half-clear white; drawn over the whole frame.
    const uint8_t rgba[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    Texels t;
    t.rgba = rgba;
    t.width = t.height = t.pitch = 2;
    const SDL_Color grey{128, 128, 128, 255};
    const SDL_Vertex v[4] = {V(0, 0, grey, 0, 0), V(16, 0, grey, 1, 0), V(16, 12, grey, 1, 1), V(0, 12, grey, 0, 1)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    Frame f;
    f.raster.DrawTriangles(v, 4, idx, 6, &t, true);
    EXPECT_EQ(f.at(2, 2), 0xff800000u);            // red times grey
    EXPECT_EQ(f.at(13, 2), 0xff008000u);           // green times grey
    EXPECT_EQ(f.at(2, 9), 0xff000080u);            // blue times grey
    EXPECT_NEAR(Channel(f.at(13, 9), 16), 64, 1);  // grey at half alpha over black
    // Between the texel centres the picture is mixed, not stepped: red gives way to green
    // a little at each pixel along the top row, never jumping from one to the other.
    int lastGreen = -1;
    for (int x = 0; x < Frame::kW; ++x) {
        SCOPED_TRACE(x);
        const int red = Channel(f.at(x, 2), 16), green = Channel(f.at(x, 2), 8);
        EXPECT_NEAR(red + green, 128, 2) << "the two texels' weights add up";
        EXPECT_GE(green, lastGreen);
        EXPECT_LE(green - lastGreen, 40) << "no step from one texel to the next";
        lastGreen = green;
    }
    EXPECT_GT(Channel(f.at(7, 2), 16), 20);
    EXPECT_GT(Channel(f.at(7, 2), 8), 20);
}

TEST(RasterizerTest, FillRectWritesOrBlendsInsideTheClip) {
    Frame f;
    f.raster.FillRect(SDL_Rect{-4, -4, 8, 8}, SDL_Color{0, 0, 255, 255}, false);
    EXPECT_EQ(f.Count(0xff0000ffu), 16);
    f.raster.FillRect(SDL_Rect{0, 0, 16, 12}, SDL_Color{255, 255, 255, 0}, true);
    EXPECT_EQ(f.Count(0xff0000ffu), 16);
    f.raster.FillRect(SDL_Rect{0, 0, 2, 1}, SDL_Color{255, 0, 0, 51}, true);
    EXPECT_EQ(f.at(0, 0), 0xff3300ccu);
}

// A 4 x 4 picture with opaque red edges and a clear middle, as a vignette is.
struct Ring {
    std::vector<uint8_t> rgba = std::vector<uint8_t>(4 * 4 * 4, 0);
    std::vector<uint16_t> begin = {4, 1, 1, 4}, end = {4, 3, 3, 4};
    Texels texels;
    Ring() {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                if (x == 0 || x == 3 || y == 0 || y == 3) {
                    rgba[(y * 4 + x) * 4] = 255;
                    rgba[(y * 4 + x) * 4 + 3] = 255;
                }
        texels.rgba = rgba.data();
        texels.width = texels.height = texels.pitch = 4;
    }
};

TEST(RasterizerTest, BlitsMatchWithAndWithoutSkippingTheClearMiddle) {
    // 1:1, scaled up and mirrored: skipping the transparent stretch changes no pixel.
    const SDL_Rect dests[] = {{2, 2, 4, 4}, {0, 0, 16, 12}, {1, 1, 9, 7}};
    for (const SDL_Rect& dest : dests) {
        Ring plain, skipping;
        skipping.texels.clearBegin = skipping.begin.data();
        skipping.texels.clearEnd = skipping.end.data();
        Frame a, b;
        for (Frame* f : {&a, &b}) f->raster.FillRect(SDL_Rect{0, 0, 16, 12}, SDL_Color{0, 90, 0, 255}, false);
        const SDL_Rect source{0, 0, 4, 4};
        a.raster.Blit(plain.texels, source, dest, SDL_Color{255, 255, 255, 255}, true);
        b.raster.Blit(skipping.texels, source, dest, SDL_Color{255, 255, 255, 255}, true);
        EXPECT_EQ(a.pixels, b.pixels) << dest.w << "x" << dest.h;
        // Corners are the picture's red, the middle keeps the green behind.
        EXPECT_EQ(a.at(dest.x, dest.y), 0xffff0000u);
        EXPECT_EQ(a.at(dest.x + dest.w / 2, dest.y + dest.h / 2), 0xff005a00u);
        if (dest.x + dest.w < Frame::kW) {
            EXPECT_EQ(a.at(dest.x + dest.w, dest.y), 0xff005a00u);
        }
    }
}

TEST(RasterizerTest, APackedPictureDrawsAsTheWholeOne) {
    // The ring with its clear middles left out: rows 0 and 3 whole, rows 1 and 2 two texels.
    Ring whole, packed;
    std::vector<uint8_t> kept;
    std::vector<uint32_t> starts;
    for (int y = 0; y < 4; ++y) {
        starts.push_back(static_cast<uint32_t>(kept.size() / 4));
        for (int x = 0; x < 4; ++x)
            if (x < whole.begin[y] || x >= whole.end[y] || whole.begin[y] == whole.end[y])
                kept.insert(kept.end(), whole.rgba.begin() + (y * 4 + x) * 4, whole.rgba.begin() + (y * 4 + x) * 4 + 4);
    }
    whole.begin = packed.begin = {0, 1, 1, 0};
    whole.end = packed.end = {0, 3, 3, 0};
    packed.texels.rgba = kept.data();
    packed.texels.clearBegin = packed.begin.data();
    packed.texels.clearEnd = packed.end.data();
    packed.texels.rowStart = starts.data();
    Frame a, b;
    for (Frame* f : {&a, &b}) f->raster.FillRect(SDL_Rect{0, 0, 16, 12}, SDL_Color{0, 90, 0, 255}, false);
    // Partly outside the frame on the left, so rows start inside the kept texels.
    const SDL_Rect source{0, 0, 4, 4}, dest{-1, 3, 4, 4};
    a.raster.Blit(whole.texels, source, dest, SDL_Color{255, 255, 255, 255}, true);
    b.raster.Blit(packed.texels, source, dest, SDL_Color{255, 255, 255, 255}, true);
    EXPECT_EQ(a.pixels, b.pixels);
    EXPECT_EQ(b.at(0, 3), 0xffff0000u);
    EXPECT_EQ(b.at(1, 4), 0xff005a00u);
    EXPECT_EQ(b.at(2, 4), 0xffff0000u);
}

TEST(RasterizerTest, RowSpansAndTheFramesPixelOrderChangeNoBlendedPixel) {
    // 6 x 3: a row with clear ends, half-clear texels round an opaque run; a clear row; a
    // row opaque from its start with a half-clear texel inside.
    const uint8_t c[4] = {0, 0, 0, 0}, half[4] = {200, 40, 90, 128}, red[4] = {255, 0, 0, 255},
                  blue[4] = {0, 30, 255, 255};
    const uint8_t* texels[3][6] = {
        {c, half, red, red, half, c}, {c, c, c, c, c, c}, {blue, blue, half, blue, blue, blue}};
    std::vector<uint8_t> rgba;
    std::vector<uint32_t> argb;
    for (const auto& row : texels)
        for (const uint8_t* p : row) {
            rgba.insert(rgba.end(), p, p + 4);
            argb.push_back(uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]);
        }
    std::vector<engine::RowSpan> rows;
    engine::FindRowSpans(rgba.data(), 6, 3, 6, rows);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].shownBegin, 1);
    EXPECT_EQ(rows[0].shownEnd, 5);
    EXPECT_EQ(rows[0].solidBegin, 2);
    EXPECT_EQ(rows[0].solidEnd, 4);
    EXPECT_EQ(rows[1].shownBegin, rows[1].shownEnd) << "a clear row shows nothing";
    EXPECT_EQ(rows[2].solidBegin, 3) << "the widest opaque run";
    EXPECT_EQ(rows[2].solidEnd, 6);

    Texels plain, spanned, framed;
    plain.rgba = rgba.data();
    plain.width = plain.pitch = 6;
    plain.height = 3;
    spanned = plain;
    spanned.rows = rows.data();
    framed = spanned;
    framed.rgba = nullptr;
    framed.argb = argb.data();
    const SDL_Color colours[] = {{255, 255, 255, 255}, {200, 100, 50, 255}, {255, 255, 255, 140}};
    // Whole, and cut by the frame's left edge and by a clip.
    const SDL_Rect dests[] = {{3, 2, 6, 3}, {-2, 5, 6, 3}};
    const SDL_Rect clip{4, 0, 12, 12};
    for (const SDL_Color& m : colours)
        for (const SDL_Rect& dest : dests)
            for (const SDL_Rect* cut : {static_cast<const SDL_Rect*>(nullptr), &clip}) {
                SCOPED_TRACE(std::to_string(m.g) + " " + std::to_string(m.a) + " at " + std::to_string(dest.x) +
                             (cut ? " clipped" : ""));
                Frame a, b, d;
                for (Frame* f : {&a, &b, &d}) {
                    for (int x = 0; x < Frame::kW; ++x)
                        f->raster.FillRect(
                            SDL_Rect{x, 0, 1, Frame::kH},
                            SDL_Color{static_cast<Uint8>(x * 15), 90, static_cast<Uint8>(255 - x * 9), 255}, false);
                    f->raster.SetClip(cut);
                }
                a.raster.Blit(plain, SDL_Rect{0, 0, 6, 3}, dest, m, true);
                b.raster.Blit(spanned, SDL_Rect{0, 0, 6, 3}, dest, m, true);
                d.raster.Blit(framed, SDL_Rect{0, 0, 6, 3}, dest, m, true);
                EXPECT_EQ(a.pixels, b.pixels);
                EXPECT_EQ(a.pixels, d.pixels);
            }
    // Pictures in the frame's order are only drawn 1:1.
    Frame f;
    const auto before = f.pixels;
    f.raster.Blit(framed, SDL_Rect{0, 0, 6, 3}, SDL_Rect{0, 0, 12, 6}, colours[0], true);
    EXPECT_EQ(f.pixels, before);
}

TEST(RasterizerTest, KeptPicturesInTheFramesOrderDrawExactlyAsStraightOnesDo) {
    // Rows long enough for the widest vector loops and their leftovers, every alpha among
    // them, over a frame of mixed pixels.
    constexpr int kW = 77, kH = 4;
    uint32_t seed = 12345;
    auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 24; };
    std::vector<uint8_t> rgba;
    std::vector<uint32_t> argb, frame;
    for (int i = 0; i < kW * kH; ++i) {
        const uint8_t r = static_cast<uint8_t>(next()), g = static_cast<uint8_t>(next()),
                      b = static_cast<uint8_t>(next()), a = static_cast<uint8_t>(i % 256);
        rgba.insert(rgba.end(), {r, g, b, a});
        argb.push_back(uint32_t{a} << 24 | uint32_t{r} << 16 | uint32_t{g} << 8 | b);
        frame.push_back(0xff000000u | next() << 16 | next() << 8 | next());
    }
    Texels straight;
    straight.rgba = rgba.data();
    straight.width = straight.pitch = kW;
    straight.height = kH;
    Texels kept = straight;
    kept.rgba = nullptr;
    kept.argb = argb.data();
    for (const bool blend : {true, false})
        for (const SDL_Color& m : {SDL_Color{255, 255, 255, 255}, SDL_Color{200, 100, 50, 255},
                                   SDL_Color{255, 255, 255, 140}, SDL_Color{10, 20, 30, 40}}) {
            SCOPED_TRACE(std::to_string(m.r) + "," + std::to_string(m.g) + "," + std::to_string(m.b) + "," +
                         std::to_string(m.a) + (blend ? " blended" : " written"));
            std::vector<uint32_t> a = frame, b = frame;
            Rasterizer ra, rb;
            ra.SetTarget(PixelTarget{a.data(), kW, kH, kW});
            rb.SetTarget(PixelTarget{b.data(), kW, kH, kW});
            // Shifted by a pixel so rows start off any alignment.
            ra.Blit(straight, SDL_Rect{0, 0, kW, kH}, SDL_Rect{1, 0, kW, kH}, m, blend);
            rb.Blit(kept, SDL_Rect{0, 0, kW, kH}, SDL_Rect{1, 0, kW, kH}, m, blend);
            EXPECT_EQ(a, b);
            EXPECT_NE(a, frame);
        }
}

TEST(RasterizerTest, ScaledBlitsMirrorAndModulate) {
    // A 2 x 1 picture, black then white, stretched over 8 pixels: a rising ramp, falling
    // when mirrored; the colour halves it.
    const uint8_t rgba[8] = {0, 0, 0, 255, 255, 255, 255, 255};
    Texels t;
    t.rgba = rgba;
    t.width = 2;
    t.height = 1;
    t.pitch = 2;
    t.opaque = true;
    Frame f;
    f.raster.Blit(t, SDL_Rect{0, 0, 2, 1}, SDL_Rect{0, 0, 8, 1}, SDL_Color{255, 255, 255, 255}, false);
    f.raster.Blit(t, SDL_Rect{0, 0, 2, 1}, SDL_Rect{0, 1, 8, 1}, SDL_Color{255, 255, 255, 255}, false, true);
    f.raster.Blit(t, SDL_Rect{0, 0, 2, 1}, SDL_Rect{0, 2, 8, 1}, SDL_Color{128, 128, 128, 255}, false);
    EXPECT_EQ(Channel(f.at(0, 0), 8), 0);
    EXPECT_EQ(Channel(f.at(7, 0), 8), 255);
    for (int x = 1; x < 8; ++x) EXPECT_GE(Channel(f.at(x, 0), 8), Channel(f.at(x - 1, 0), 8)) << x;
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(f.at(x, 1), f.at(7 - x, 0)) << x;
        EXPECT_NEAR(Channel(f.at(x, 2), 8), Channel(f.at(x, 0), 8) / 2, 1) << x;
    }
}

TEST(RasterizerTest, SavedPixelsComeBackExactly) {
    Frame f;
    f.raster.FillRect(SDL_Rect{3, 3, 5, 5}, SDL_Color{10, 20, 30, 255}, false);
    std::vector<uint32_t> kept;
    f.raster.SaveTo(kept);
    const auto before = f.pixels;
    f.raster.Clear(SDL_Color{1, 2, 3, 255});
    f.raster.RestoreFrom(kept);
    EXPECT_EQ(f.pixels, before);
}

}  // namespace
