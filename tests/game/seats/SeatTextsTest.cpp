/*
 * Checks the words that end a level or a game when two people share it. The first test hands
 * winners and scores straight to SeatTexts::For and compares both languages. The second starts the
 * real duel scene, ends a level by a direct call and reads the title and body off the panel that
 * opens. Its last two cases are games for one, where the screens keep their own words and name no
 * seat.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Prefs.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/duel/LevelMgr.h"
#include "game/frame/UiManager.h"
#include "game/modes/PlayOptions.h"
#include "game/screens/LanguageManager.h"
#include "game/seats/SeatTexts.h"
#include "support/GameFixture.h"

namespace {

struct TextCase {
    SeatTexts::Screen screen;
    // The wins are given by seat, but the text puts the winner's first: winner 2 with wins 0 and 1
    // reads "Player 2 leads 1 to 0."
    int winner, wins1, wins2;
    const char *titleEn, *bodyEn, *titleZh, *bodyZh;
};

}  // namespace

// Whose level or game it was, and the score, in both languages.
TEST(SeatTexts, NameTheSeatThatWonAndTheScore) {
    using S = SeatTexts::Screen;
    // Covers a lead, a draw at 1 to 1, which has a sentence of its own, and games won by 2 to 1
    // and by 3 to 0. GameWon appears with player 1 as winner and GameOver with player 2.
    const TextCase cases[] = {
        {S::LevelWon, 1, 1, 0, "Player 1 won the level!", "Player 2 is down.\nPlayer 1 leads 1 to 0.",
         "玩家 1 赢下本关！", "玩家 2 倒下了，\n玩家 1 以 1 比 0 领先。"},
        {S::LevelWon, 2, 0, 1, "Player 2 won the level!", "Player 1 is down.\nPlayer 2 leads 1 to 0.",
         "玩家 2 赢下本关！", "玩家 1 倒下了，\n玩家 2 以 1 比 0 领先。"},
        {S::LevelWon, 2, 1, 1, "Player 2 won the level!", "Player 1 is down.\nOne level each.", "玩家 2 赢下本关！",
         "玩家 1 倒下了，\n双方各赢 1 关。"},
        {S::LevelWon, 1, 2, 0, "Player 1 won the level!", "Player 2 is down.\nPlayer 1 leads 2 to 0.",
         "玩家 1 赢下本关！", "玩家 2 倒下了，\n玩家 1 以 2 比 0 领先。"},
        {S::GameWon, 1, 2, 1, "Player 1 wins!", "2 levels to 1. The last sip is player 1's.", "玩家 1 获胜！",
         "三关赢了 2 关（2 比 1），最后一口属于玩家 1。"},
        {S::GameWon, 1, 3, 0, "Player 1 wins!", "3 levels to 0. The last sip is player 1's.", "玩家 1 获胜！",
         "三关赢了 3 关（3 比 0），最后一口属于玩家 1。"},
        {S::GameOver, 2, 1, 2, "Player 2 wins!", "2 levels to 1. Back to the menu...", "玩家 2 获胜！",
         "三关赢了 2 关（2 比 1），即将返回主菜单……"},
        {S::GameOver, 2, 0, 3, "Player 2 wins!", "3 levels to 0. Back to the menu...", "玩家 2 获胜！",
         "三关赢了 3 关（3 比 0），即将返回主菜单……"},
    };
    for (const TextCase& c : cases) {
        // The string in the middle is what makes the joining work, as two char pointers cannot be
        // added.
        SCOPED_TRACE(c.titleEn + std::string(" ") + c.bodyEn);
        const SeatTexts::Lines l = SeatTexts::For(c.screen, c.winner, c.wins1, c.wins2);
        EXPECT_EQ(l.titleEn, c.titleEn);
        EXPECT_EQ(l.bodyEn, c.bodyEn);
        EXPECT_EQ(l.titleZh, c.titleZh);
        EXPECT_EQ(l.bodyZh, c.bodyZh);
    }
}

namespace {

struct ScreenCase {
    int players;
    int level;           // the level (0 to 2) that ends
    bool firstSeatWins;  // the level goes to the player's seat (else the rival's)
    const char* panel;
    const char* title;
    const char* body;
};

// GoogleTest finds this by the argument's namespace and uses it to name a failing case; without it
// the struct would be printed as raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.players << " players, " << c.panel << ": " << c.title; }

class SeatScreens : public GameFixture, public testing::WithParamInterface<ScreenCase> {
protected:
    void TearDown() override {
        // Both fields are static and would carry two players or English over into the next test.
        LevelMgr::playersNext = 1;
        LanguageManager::mLanguage = Language::Chinese;
    }
    // Labels sit under the screen's "Panel" child, so "Title" looks up "Panel/Title". A missing
    // screen, label or text gives "(none)".
    std::string Said(const char* panel, const char* label) {
        engine::GameObject* screen = UiManager::instance()->GetUiByName(panel);
        engine::Transform* t = screen ? screen->transform().Find(std::string("Panel/") + label) : nullptr;
        const auto* text = t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "(none)";
    }
};

}  // namespace

// The screens of a game for two name the seat; a game for one keeps its own words.
TEST_P(SeatScreens, SayWhoseLevelOrGameItWas) {
    const ScreenCase& c = GetParam();
    // Stored before the scene begins, so the game starts with that number of players.
    engine::Prefs::SetInt(PlayOptions::kPlayersKey, c.players);
    engine::Prefs::SetInt("Language", 1);
    Begin("Game");
    LanguageManager::mLanguage = Language::English;
    LevelMgr* level = LevelMgr::instance();
    ASSERT_TRUE(Tap("StartBtn"));
    // Jumps to the level that is to end without playing those before it. No wins are gathered on
    // the way, so the score counts this one level.
    level->_Level = c.level;
    // LevelUp gives the level to the player's seat and GameOver to the rival's. In a game for two,
    // GameOver on an early level is just a level won by player 2.
    c.firstSeatWins ? level->LevelUp() : level->GameOver();
    // Past the level-won screen's knockout, before the game-over screen goes back to the menu.
    RunUnscaled(1.3);
    EXPECT_EQ(Said(c.panel, "Title"), c.title);
    EXPECT_EQ(Said(c.panel, "Body"), c.body);
}

// The first case calls GameOver on level 0 with two players and gets LevelUpUI; the third does so
// on level 2, the last, and gets GameOverUI with "1 level to 0", as the levels before were
// skipped. With one player the same call on level 0 ends the game at once.
INSTANTIATE_TEST_SUITE_P(
    Screens, SeatScreens,
    testing::Values(
        ScreenCase{2, 0, false, "LevelUpUI", "Player 2 won the level!", "Player 1 is down.\nPlayer 2 leads 1 to 0."},
        ScreenCase{2, 1, true, "LevelUpUI", "Player 1 won the level!", "Player 2 is down.\nPlayer 1 leads 1 to 0."},
        ScreenCase{2, 2, false, "GameOverUI", "Player 2 wins!", "1 level to 0. Back to the menu..."},
        ScreenCase{1, 0, true, "LevelUpUI", "Level won!", "Your rival is down.\nThe next level is harder."},
        ScreenCase{1, 0, false, "GameOverUI", "You were poisoned", "Game over. Back to the menu..."}));
