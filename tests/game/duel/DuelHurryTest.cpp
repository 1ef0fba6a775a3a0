#include <gtest/gtest.h>

#include <string>

#include "DuelFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/duel/DuelHurry.h"
#include "game/duel/DuelMoments.h"
#include "game/duel/DuelPace.h"
#include "game/duel/HudBanner.h"

namespace {

enum class Input { Pointer, Space };

struct HurryCase {
    const char* name;
    Input input;
    bool quick;
};

class HurryTest : public DuelTest {
protected:
    void TearDown() override { DuelPace::SetQuick(false); }

    static constexpr int kPointer = 3;
    // The middle of the table, where no control is while the duel waits.
    static glm::vec2 Table() {
        const glm::vec2 screen(engine::Canvas::ScreenSize());
        return {screen.x * 0.5f, screen.y * 0.58f};
    }
    void Press(Input input, bool down) {
        auto& events = engine::EventSystem::Current();
        if (input == Input::Space) return events.ActionKey(down);
        down ? events.PointerDown(Table(), kPointer) : events.PointerUp(Table(), kPointer);
    }
    void DoubleTap(Input input) {
        for (int i = 0; i < 2; ++i) {
            Press(input, true);
            Press(input, false);
            world.Step(kFrame);
        }
    }
    // Real seconds (frames of 1/60 s) until the next judgment.
    double RealSecondsUntilJudged(double limit = 30.0) {
        const int judged = level->_UnlessBoom;
        double t = 0;
        for (; t < limit && level->_UnlessBoom == judged; t += kFrame) world.Step(kFrame);
        return t;
    }
    // Real seconds until the log shows `line`.
    double RealSecondsUntil(TimedLog& log, const std::string& line, double limit = 30.0) {
        const int before = log.Count(line);
        double t = 0;
        for (; t < limit && log.Count(line) == before; t += kFrame) world.Step(kFrame);
        return t;
    }
    // From the player's choice with every cup water: the drink is under way.
    void PlayerDrinksWater() {
        ASSERT_TRUE(RunUntilPlayerChooses());
        MakeEveryCup(W::water);
        DrinkFirstCup();
    }
    DuelMoments& moments() { return *level->_Moments; }
};

class HurryWaits : public HurryTest, public ::testing::WithParamInterface<HurryCase> {};

// The drink (4 s) and the pause after it (4 s) are fixed waits: held, each runs at 4x;
// let go, the next runs at the built pace again.
TEST_P(HurryWaits, HoldingRunsAWaitAtFourTimesAndLettingGoRestoresThePace) {
    DuelPace::SetQuick(GetParam().quick);
    const double pace = DuelPace::Factor();
    StartDuel();
    PlayerDrinksWater();
    Press(GetParam().input, true);
    EXPECT_NEAR(RealSecondsUntilJudged(), 4.0 * pace / DuelHurry::kHoldSpeed, 3 * kFrame);
    Press(GetParam().input, false);
    TimedLog log;
    // The clock follows the input a frame late, both ways.
    EXPECT_NEAR(RealSecondsUntil(log, "=====电脑回合====="), 4.0 * pace, 6 * kFrame);
}

// A double tap ends the wait, but the result just shown stays up long enough to read.
TEST_P(HurryWaits, ADoubleTapEndsTheWaitOnceTheBannerUpHasBeenRead) {
    DuelPace::SetQuick(GetParam().quick);
    StartDuel();
    PlayerDrinksWater();
    ASSERT_LT(RealSecondsUntilJudged(), 5.0);
    ASSERT_TRUE(moments()._ResultBanner->showing());
    TimedLog log;
    DoubleTap(GetParam().input);
    const double waited = 2 * kFrame + RealSecondsUntil(log, "=====电脑回合=====");
    EXPECT_GE(waited, DuelHurry::kBannerReadSeconds - kFrame) << "the result is read before the turn moves on";
    EXPECT_LT(waited, DuelHurry::kBannerReadSeconds + 0.4) << "the 4 s wait is over at once after that";
}

INSTANTIATE_TEST_SUITE_P(Inputs, HurryWaits,
                         ::testing::Values(HurryCase{"Pointer", Input::Pointer, false},
                                           HurryCase{"Space", Input::Space, false},
                                           HurryCase{"PointerQuickTurns", Input::Pointer, true},
                                           HurryCase{"SpaceQuickTurns", Input::Space, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the table hurries: a press held on a control (the settings gear) is no hurry, and
// while the player chooses there is no wait to hurry.
TEST_F(HurryTest, APressOnAControlOrWhileChoosingLeavesThePaceAlone) {
    StartDuel();
    PlayerDrinksWater();
    auto* gear = engine::RectTransformOf(Active("Setting")->transform());
    ASSERT_NE(gear, nullptr);
    engine::EventSystem::Current().PointerDown(gear->ScreenCenter(), kPointer);
    EXPECT_NEAR(RealSecondsUntilJudged(), 4.0, 3 * kFrame);
    engine::EventSystem::Current().PointerCancel(kPointer);
    ASSERT_TRUE(RunUntilPlayerChooses());
    Press(Input::Pointer, true);
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    EXPECT_EQ(engine::Time::speed(), 1.f) << "nothing to hurry while the cups wait for the player";
    EXPECT_TRUE(level->PlayerMayChoose());
}

}  // namespace
