/*
 * Checks the arithmetic that sizes and places the game window, and its storage between runs. Fit
 * shrinks a wanted size into a screen's usable area and centres it, OnScreen decides whether a
 * stored box can still be used on the present screens, and Load and Store move a box and the
 * fullscreen flag through the preference store. The first two are called with plain boxes, so the
 * tests describe screens that need not exist.
 */
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "engine/assets/Prefs.h"
#include "engine/core/World.h"
#include "engine/platform/WindowPlacement.h"

namespace {

using Box = engine::WindowPlacement::Box;

struct FitCase {
    const char* name;
    glm::ivec2 want;
    Box usable;
    Box expected;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class WindowFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowFit, TakesAtMostNinetyPercentKeepingTheShapeAndNeverGrows) {
    const FitCase& c = GetParam();
    // For Laptop the height limit is 740 * 0.9 = 666, the width 540 * 666 / 960 = 374.6, rounded
    // to 375, and the corner x = (1366 - 375) / 2 = 495, y = 28 + (740 - 666) / 2 = 65.
    const Box got = engine::WindowPlacement::Fit(c.want.x, c.want.y, c.usable);
    EXPECT_TRUE(got == c.expected) << "got " << got.x << "," << got.y << " " << got.w << "x" << got.h;
    EXPECT_LE(got.h, c.usable.h * 0.9 + 0.5);
    EXPECT_GE(got.y, c.usable.y) << "the top of the window is off the screen";
    EXPECT_NEAR(static_cast<double>(got.w) / got.h, static_cast<double>(c.want.x) / c.want.y, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WindowFit,
    ::testing::Values(
        // 1366 x 768 with a 28-pixel panel on top: 540 x 960 would have put the title bar off it.
        FitCase{"Laptop", {540, 960}, {0, 28, 1366, 740}, {495, 65, 375, 666}},
        FitCase{"FullHd", {540, 960}, {0, 0, 1920, 1040}, {696, 52, 527, 936}},
        FitCase{"TallScreenKeepsTheAskedSize", {540, 960}, {0, 0, 1440, 2520}, {450, 780, 540, 960}},
        FitCase{"SecondScreenToTheRight", {540, 960}, {1920, 0, 1280, 720}, {2377, 36, 365, 648}},
        FitCase{"NarrowPortraitScreenLimitsTheWidth", {540, 960}, {0, 0, 400, 1200}, {20, 280, 360, 640}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowPlacement, AStoredWindowComesBackOnlyWhereItsTopCanBeGrabbed) {
    const std::vector<Box> screens{{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
    using engine::WindowPlacement;
    EXPECT_EQ(WindowPlacement::OnScreen({100, 50, 500, 900}, screens), (Box{100, 50, 500, 900}));
    EXPECT_EQ(WindowPlacement::OnScreen({2000, 10, 500, 900}, screens), (Box{2000, 10, 500, 900}))
        << "the second screen counts";
    // Taller than the screen now (it was a bigger one): shrunk and moved to fit.
    EXPECT_EQ(WindowPlacement::OnScreen({100, 500, 600, 1500}, screens), (Box{100, 0, 600, 1040}));
    EXPECT_EQ(WindowPlacement::OnScreen({100, -200, 500, 900}, screens), std::nullopt) << "title bar above the top";
    EXPECT_EQ(WindowPlacement::OnScreen({5000, 50, 500, 900}, screens), std::nullopt) << "a screen since unplugged";
    EXPECT_EQ(WindowPlacement::OnScreen({10, 10, 20, 30}, screens), std::nullopt) << "too small to be real";
}

TEST(WindowPlacement, IsKeptInThePreferenceStoreUnderItsOwnKeys) {
    engine::World world;
    engine::PrefsStore prefs;
    world.SetPrefs(&prefs);
    EXPECT_EQ(engine::WindowPlacement::Load(), std::nullopt) << "a first start has no window to restore";
    engine::WindowPlacement::Store({{30, 40, 400, 700}, true});
    const auto back = engine::WindowPlacement::Load();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->box, (Box{30, 40, 400, 700}));
    EXPECT_TRUE(back->fullscreen);
    // Reading by key pins the stored names: if both Store and Load changed to another key they
    // would still agree, but windows saved earlier would be lost.
    EXPECT_EQ(prefs.GetInt("WindowHeight"), 700);
    EXPECT_EQ(prefs.GetInt("WindowFullscreen"), 1);
}

}  // namespace
