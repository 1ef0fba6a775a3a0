#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/FrameDamage.h"

namespace {

// One operation of a frame: its identity, what it draws (one byte stands for its bytes)
// and where.
struct Op {
    uint64_t id;
    uint8_t look;
    SDL_Rect bounds;
};

struct DamageCase {
    const char* name;
    std::vector<Op> before, after;
    // The pixels that must be drawn again; and those that may be (when none are given,
    // the bounding box of the first).
    std::vector<SDL_Rect> damaged;
    std::vector<SDL_Rect> allowed = {};
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

void Put(engine::FrameDamage& damage, const std::vector<Op>& ops) {
    damage.Begin();
    for (const Op& op : ops) {
        damage.Open(op.id);
        damage.Append(&op.look, 1);
        damage.Include(op.bounds);
    }
}

constexpr int kW = 100, kH = 100;

// Per pixel: inside one of the rectangles.
std::vector<bool> Cover(const std::vector<SDL_Rect>& rects) {
    std::vector<bool> in(kW * kH, false);
    for (const SDL_Rect& r : rects)
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                if (x >= 0 && y >= 0 && x < kW && y < kH) in[y * kW + x] = true;
    return in;
}

class FrameDamageCases : public ::testing::TestWithParam<DamageCase> {};

TEST_P(FrameDamageCases, DamagesWhatMayHaveChangedAndNoMore) {
    const DamageCase& c = GetParam();
    engine::FrameDamage damage;
    Put(damage, c.before);
    EXPECT_FALSE(damage.Compare(kW, kH)) << "no frame before the first";
    Put(damage, c.after);
    ASSERT_TRUE(damage.Compare(kW, kH));
    const auto& rects = damage.rects();
    // Painted once each: no two rectangles meet.
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(SDL_HasIntersection(&rects[i], &rects[j]));
    // Everything that may differ is inside; the rectangles may be the bounding box of
    // damage that meets, never more than the box of all of it.
    const std::vector<bool> got = Cover(rects), want = Cover(c.damaged);
    SDL_Rect box{0, 0, 0, 0};
    for (const SDL_Rect& r : c.damaged) SDL_UnionRect(&box, &r, &box);
    const std::vector<bool> limit = Cover(c.allowed.empty() ? std::vector<SDL_Rect>{box} : c.allowed);
    for (int i = 0; i < kW * kH; ++i) {
        ASSERT_TRUE(!want[i] || got[i]) << "pixel " << i % kW << "," << i / kW << " left out";
        ASSERT_TRUE(!got[i] || limit[i]) << "pixel " << i % kW << "," << i / kW << " drawn needlessly";
    }
}

const SDL_Rect kA{10, 10, 20, 20}, kB{60, 60, 20, 20}, kMoved{14, 10, 20, 20}, kOverA{20, 20, 20, 20};

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameDamageCases,
    ::testing::Values(DamageCase{"Unchanged", {{1, 0, kA}, {2, 0, kB}}, {{1, 0, kA}, {2, 0, kB}}, {}},
                      DamageCase{"NewLook", {{1, 0, kA}, {2, 0, kB}}, {{1, 1, kA}, {2, 0, kB}}, {kA}},
                      DamageCase{"Moved", {{1, 0, kA}, {2, 0, kB}}, {{1, 0, kMoved}, {2, 0, kB}}, {kA, kMoved}},
                      DamageCase{"Gone", {{1, 0, kA}, {2, 0, kB}}, {{2, 0, kB}}, {kA}},
                      DamageCase{"Came", {{2, 0, kB}}, {{1, 0, kA}, {2, 0, kB}}, {kA}},
                      // The same two overlapping draws the other way round paint their
                      // overlap differently: one of them counts as changed.
                      DamageCase{"SwappedOrder",
                                 {{1, 0, kA}, {3, 0, kOverA}},
                                 {{3, 0, kOverA}, {1, 0, kA}},
                                 {SDL_Rect{20, 20, 10, 10}},
                                 {kA, kOverA}},
                      DamageCase{"FarApartStaySeparate", {{1, 0, kA}, {2, 0, kB}}, {{1, 1, kA}, {2, 1, kB}}, {kA, kB}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameDamage, CannotTellAfterForgetOrANewSize) {
    engine::FrameDamage damage;
    const std::vector<Op> ops{{1, 0, kA}};
    Put(damage, ops);
    damage.Compare(kW, kH);
    Put(damage, ops);
    EXPECT_TRUE(damage.Compare(kW, kH));
    EXPECT_TRUE(damage.rects().empty());
    damage.Forget();
    Put(damage, ops);
    EXPECT_FALSE(damage.Compare(kW, kH));
    Put(damage, ops);
    EXPECT_FALSE(damage.Compare(kW * 2, kH));
    Put(damage, ops);
    EXPECT_TRUE(damage.Compare(kW * 2, kH));
}

}  // namespace
