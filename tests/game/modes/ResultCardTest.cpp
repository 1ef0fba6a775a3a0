/*
 * Follows a lost game back to the menu and checks the result card it opens on, its text and the
 * ways off it. LoseAGame plays the common part, then each test leaves the card by Play again, by
 * Enter or by Close. The first two must land in a running duel, the last in the ordinary menu.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/duel/LevelMgr.h"
#include "game/frame/UiManager.h"
#include "game/modes/PlayOptions.h"
#include "game/modes/ResultCard.h"
#include "support/GameFixture.h"

namespace {

class ResultCardTest : public GameFixture {
protected:
    // A game of `mode` in English, lost at its second level after 7 drinks, 3 of them
    // dodging poison; returns once the menu it leads back to is up.
    void LoseAGame(const std::string& mode) {
        // Stored before the scene begins, so that the game starts in English and the lines can be
        // compared.
        prefs.SetInt("Language", 1);
        PlayOptions::SetRules(mode);
        Begin("Game");
        LevelMgr* level = LevelMgr::instance();
        level->StartGame();
        // Index 1 is the second level, shown on the card as "level 2 of 3".
        level->_Level = 1;
        level->summary.cupsDrunk = 7;
        level->summary.poisonDodged = 3;
        level->GameOver();
        Run(2.5);  // the game-over screen, then its return
        ASSERT_NE(UiManager::instance()->GetUiByName("MainUI"), nullptr);
        Run(0.1);
    }
    // Gives "(hidden)" for a missing object, so a failed comparison reads clearly instead of
    // crashing on null.
    static std::string Line(const char* name) {
        engine::GameObject* o = Active(name);
        return o ? o->GetComponent<engine::Text>()->text() : "(hidden)";
    }
    std::string Scene() { return world.scenes().activeScene()->name(); }
};

TEST_F(ResultCardTest, TheMenuOpensOnALostGamesCardAndPlayAgainStartsTheSameMode) {
    LoseAGame("fair");
    ASSERT_NE(Active("ResultCard"), nullptr) << "the menu opens on the card";
    EXPECT_EQ(Line("Reached"), "You reached level 2 of 3");
    EXPECT_EQ(Line("Cups"), "7 cups drunk · 3 poisons dodged · Racks verified") << "the game's racks held";
    EXPECT_EQ(Line("Best"), "Best: level 2 · win streak 0 (best 0)");
    PlayOptions::SetRules("classic");  // as if chosen since: the card plays the lost game's mode
    ASSERT_TRUE(Tap("PlayAgain"));
    Run(0.5);
    ASSERT_EQ(Scene(), "Game") << "one tap, straight into the duel";
    EXPECT_EQ(LevelMgr::instance()->Rules().Name(), "fair");
    EXPECT_EQ(Active("StartBtn"), nullptr) << "no second tap on the duel's start";
    EXPECT_TRUE(LevelMgr::instance()->InFixedWait()) << "the first rack is being presented";
}

TEST_F(ResultCardTest, EnterOnTheCardPlaysAgainAtOnce) {
    LoseAGame("fair");
    ASSERT_NE(Active("ResultCard"), nullptr);
    // Enter must go to the card's button and not to the menu's Play beneath it, which would stop
    // at the duel's own start.
    engine::EventSystem::Current().Submit();
    Run(0.5);
    ASSERT_EQ(Scene(), "Game");
    EXPECT_EQ(Active("StartBtn"), nullptr) << "Enter pressed the menu's Play under the card";
    EXPECT_TRUE(LevelMgr::instance()->InFixedWait());
}

TEST_F(ResultCardTest, ClosedTheMenuIsAsAlwaysAndTheNextVisitHasNoCard) {
    LoseAGame("classic");
    ASSERT_TRUE(Tap("Close"));
    EXPECT_EQ(Active("ResultCard"), nullptr);
    EXPECT_TRUE(Tap("StartBtn")) << "the menu's own start is free again";
    Run(0.5);
    ASSERT_EQ(Scene(), "Game");
    EXPECT_NE(Active("StartBtn"), nullptr) << "the menu's Play leads to the duel's own start";
    // A duel waiting for its start is not in a fixed wait, which tells it apart from one begun
    // from the card.
    EXPECT_FALSE(LevelMgr::instance()->InFixedWait());
    // Goes back to the menu without losing a game, so no card may appear.
    UiManager::instance()->CreatUi("SettingUI");
    Run(0.1);
    ASSERT_TRUE(Tap("Menu"));
    Run(0.5);
    EXPECT_EQ(Active("ResultCard"), nullptr) << "only a lost game brings the card";
}

}  // namespace
