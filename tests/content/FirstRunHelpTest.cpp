/*
 * Plays the duel scene through real taps and checks that a series of three hint cards appears at
 * the player's first free choice. Each test goes through StartDuel, then presses the cards' own
 * Next or Skip buttons. The stored seen flag links the tests: finishing or skipping sets it, and a
 * duel started with it set shows no first card.
 */
#include <gtest/gtest.h>

#include "content/FirstRunHelp.h"
#include "engine/assets/Prefs.h"
#include "game/duel/GameUI.h"
#include "game/duel/LevelMgr.h"
#include "support/GameFixture.h"

namespace {

class FirstRunHelpTest : public GameFixture {
protected:
    // Steps at most 600 frames, ten seconds, until the player may choose, then one frame more
    // before looking for the holder. It returns null when no active holder exists, so callers
    // assert on the result before using it.
    content::FirstRunHelp* StartDuel() {
        Begin("Game");
        EXPECT_TRUE(Tap("StartBtn"));
        for (int i = 0; i < 60 * 10 && !LevelMgr::instance()->PlayerMayChoose(); ++i) world.Step(1.0 / 60);
        world.Step(1.0 / 60);
        GameObject* holder = Active("FirstRunHelp");
        return holder ? holder->GetComponent<content::FirstRunHelp>() : nullptr;
    }
    static bool Shown(const char* card) { return Active(card) != nullptr; }
    using GameObject = engine::GameObject;
};

}  // namespace

TEST_F(FirstRunHelpTest, ThreeHintsAtTheFirstTurnThenNeverAgain) {
    content::FirstRunHelp* help = StartDuel();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(Shown("HelpChooseCup"));
    // The hints leave the cup buttons free.
    GameUI* hud = LevelMgr::instance()->_GameUI.Get();
    for (auto& b : hud->_BoomBtnList)
        if (b->activeInHierarchy()) {
            EXPECT_TRUE(Tap(b.Get())) << b->name() << " is covered";
            break;
        }
    ASSERT_TRUE(Tap(&Active("HelpChooseCup")->transform().Find("Next")->gameObject()));
    EXPECT_TRUE(Shown("HelpMagnifier"));
    EXPECT_FALSE(Shown("HelpChooseCup"));
    ASSERT_TRUE(Tap(&Active("HelpMagnifier")->transform().Find("Next")->gameObject()));
    EXPECT_EQ(engine::Prefs::GetInt(content::FirstRunHelp::kSeenKey), 0) << "not seen until the last one";
    ASSERT_TRUE(Tap(&Active("HelpBandage")->transform().Find("Next")->gameObject()));
    EXPECT_FALSE(Shown("HelpBandage"));
    EXPECT_EQ(engine::Prefs::GetInt(content::FirstRunHelp::kSeenKey), 1);
}

TEST_F(FirstRunHelpTest, SkipEndsThem) {
    content::FirstRunHelp* help = StartDuel();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(Tap(&Active("HelpChooseCup")->transform().Find("Skip")->gameObject()));
    // Checking all three cards shows that Skip ends the series instead of moving on to the next
    // card.
    for (const char* card : {"HelpChooseCup", "HelpMagnifier", "HelpBandage"}) EXPECT_FALSE(Shown(card)) << card;
    EXPECT_EQ(engine::Prefs::GetInt(content::FirstRunHelp::kSeenKey), 1);
}

TEST_F(FirstRunHelpTest, SeenOnceTheyStayAway) {
    // The flag has to be stored before the duel begins, because the duel is what consults it.
    prefs.SetInt(content::FirstRunHelp::kSeenKey, 1);
    content::FirstRunHelp* help = StartDuel();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->step(), content::FirstRunHelp::kSteps);
    EXPECT_FALSE(Shown("HelpChooseCup"));
}
