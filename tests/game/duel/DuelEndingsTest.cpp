#include <gtest/gtest.h>

#include "DuelFixture.h"
#include "engine/ui/Canvas.h"
#include "game/duel/LevelWonMarks.h"
#include "game/duel/PipBreak.h"
#include "game/frame/UiManager.h"
#include "game/screens/LevelUpUI.h"

// How a level and a game end: each ending is seen before the next screen speaks over it.
namespace {

class EndingsTest : public DuelTest {
protected:
    LevelUpUI* LevelWonScreen() {
        GameObject* panel = UiManager::instance()->GetUiByName("LevelUpUI");
        return panel ? panel->GetComponent<LevelUpUI>() : nullptr;
    }
    bool HudDrawn() const {
        GameObject* canvas = Active("GameCanvas");
        return canvas && canvas->GetComponent<engine::Canvas>()->enabled();
    }
    GameObject* Continue() const { return Active("Continue"); }
    // The rival's last pip goes with the next judgment (his turn, poison); steps to it.
    void KnockOutTheRival() {
        StartDuel();
        ASSERT_TRUE(RunUntilPlayerChooses());
        ReadyTheRivalsLastPoison();
        for (double t = 0; t < 10.0 && !LevelWonScreen(); t += kFrame) world.Step(kFrame);
        ASSERT_NE(LevelWonScreen(), nullptr);
    }
};

// The knockout is seen for a moment before "Level won!" can be read, and while the screen
// is up the HUD (already set for the next level) is hidden.
TEST_F(EndingsTest, TheKnockoutIsSeenBeforeTheLevelWonScreenFadesIn) {
    KnockOutTheRival();
    EXPECT_FALSE(HudDrawn()) << "the next level's pips are not shown over the knockout";
    GameObject* rival = GameObject::Find("Opponent");
    engine::Transform* sick = rival ? rival->transform().Find("Body/Head/Face/Sick") : nullptr;
    ASSERT_NE(sick, nullptr);
    double readable = -1.0, green = -1.0;
    for (double t = 0; t < 3.0; t += kFrame) {
        world.Step(kFrame);
        if (green < 0.0 && sick->localScale().x > 0.25f) green = t;
        if (readable < 0.0 && LevelWonScreen()->shown() > 0.5f) readable = t;
        if (t + kFrame < LevelUpUI::kKnockoutSeconds) {
            ASSERT_EQ(Continue(), nullptr) << "nothing to press before it shows, at " << t;
        }
    }
    ASSERT_GE(green, 0.0) << "he never looked poisoned";
    EXPECT_GE(readable - green, 1.2) << "seconds of his poisoned look before the title is readable";
    EXPECT_LT(readable, 2.0);
    EXPECT_FALSE(HudDrawn());
    ASSERT_TRUE(Tap(Continue()));
    world.Step(kFrame);
    EXPECT_TRUE(HudDrawn()) << "the HUD is back with the next level";
}

// Knocked out, he lies green behind the level-won screen; the next level's table shows him
// on his feet from its first frame, though his poisoned pose's 2 s have not run out.
TEST_F(EndingsTest, TheRivalStartsTheNextLevelOnHisFeet) {
    KnockOutTheRival();
    GameObject* rival = GameObject::Find("Opponent");
    engine::Transform* sick = rival ? rival->transform().Find("Body/Head/Face/Sick") : nullptr;
    ASSERT_NE(sick, nullptr);
    RunUnscaled(2.0);
    EXPECT_GT(sick->localScale().x, 0.25f) << "down and green behind the screen";
    ASSERT_TRUE(Tap(Continue()));
    for (int frame = 0; frame < 3 * 60; ++frame) {
        world.Step(kFrame);
        ASSERT_EQ(sick->localScale().x, 0.f) << "still green in the next level, frame " << frame;
        ASSERT_LT(rival->transform().Find("Body")->localEulerAngles().x, 15.f) << "still slumped, frame " << frame;
    }
}

// A won level gets its own mark in the level marks row, which flies in once the screen has
// gone and stays.
TEST_F(EndingsTest, AWonLevelGetsItsOwnMarkOnceTheScreenHasGone) {
    KnockOutTheRival();
    auto* marks = engine::FindObjectOfType<LevelWonMarks>();
    ASSERT_NE(marks, nullptr);
    RunUnscaled(1.0);
    EXPECT_FALSE(marks->_Marks[0]->activeInHierarchy()) << "not behind the level-won screen";
    RunUnscaled(1.0);
    ASSERT_TRUE(Tap(Continue()));
    RunUnscaled(LevelWonMarks::kFlySeconds + 0.1);
    EXPECT_TRUE(marks->_Marks[0]->activeInHierarchy());
    EXPECT_FALSE(marks->_Marks[1]->activeInHierarchy()) << "only the won level";
    EXPECT_NEAR(marks->_Marks[0]->transform().localScale().x, 1.f, 0.01f) << "landed";
    Run(20.0);
    EXPECT_TRUE(marks->_Marks[0]->activeInHierarchy()) << "it stays";
}

// The win clip takes the whole screen: the rival's breaking pips are not drawn over it.
TEST_F(EndingsTest, NoBreakingPipIsDrawnOverTheWinClip) {
    StartDuel();
    ASSERT_TRUE(RunUntilPlayerChooses());
    level->_Level = 2;
    ReadyTheRivalsLastPoison();
    int clipFrames = 0;
    for (double t = 0; t < 12.0; t += kFrame) {
        world.Step(kFrame);
        if (!hud->_WinVideo->activeSelf()) continue;
        ++clipFrames;
        for (BloodCtrl* pips : {level->_EnemyBloodCtrl.Get(), level->_PlayerBloodCtrl.Get()})
            for (auto& fx : pips->_BreakFx) ASSERT_FALSE(fx->gameObject().activeInHierarchy()) << "at " << t;
    }
    EXPECT_GT(clipFrames, 60);
}

}  // namespace
