/*
 * Opens the review page by the three ways the game offers: from a record file, from the card shown
 * after a lost game, and at the end of a watched replay. The fixture reads labels and counts chart
 * marks by object name. What the page draws is compared with the review result the panel itself
 * holds, so the expected counts follow the record and are not written out here. Each test ends by
 * tapping Back and checking that the page is gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/duel/LevelMgr.h"
#include "game/frame/UiManager.h"
#include "game/modes/PlayOptions.h"
#include "game/record/Replayer.h"
#include "game/review/ReviewPanel.h"
#include "support/GameFixture.h"

namespace {

// A finished, won game that two tests share. It needs more than kLines rival moves, or the paging
// test has no second page to turn to.
const std::string kRecord = std::string(LASTSIP_TESTS_DIR) + "/records/fair-steady-seed7.json";

class ReviewPanelTest : public GameFixture {
protected:
    // A missing or inactive object reads as "(hidden)", so a comparison fails with readable words
    // and not on a null pointer. An object that is found must carry a Text.
    static std::string Line(const std::string& name) {
        engine::GameObject* o = Active(name);
        return o ? o->GetComponent<engine::Text>()->text() : "(hidden)";
    }
    // The chart's marks of one name.
    static int Marks(const ReviewPanel& page, const std::string& name) {
        int n = 0;
        const engine::Transform& chart = page.chart->transform();
        // Adds 1 for a matching name and 0 otherwise. Direct children of the chart are looked at,
        // not anything nested deeper.
        for (size_t i = 0; i < chart.childCount(); ++i) n += chart.GetChild(i).gameObject().name() == name;
        return n;
    }
};

class ReviewPageTest : public ReviewPanelTest, public testing::WithParamInterface<int> {};

}  // namespace

// 0 Chinese, 1 English.
TEST_P(ReviewPageTest, AKeptGamesPageShowsEveryMoveInTheLanguageAndPagesTheRivalsLines) {
    // The parameter serves twice: as the stored language value and as the choice of expected
    // words.
    const bool english = GetParam() == 1;
    prefs.SetInt("Language", GetParam());
    Begin("Main");
    Run(3);
    ASSERT_TRUE(ReviewPanel::OpenFile(kRecord));
    Run(0.1);
    engine::GameObject* ui = UiManager::instance()->GetUiByName("ReviewUI");
    ASSERT_NE(ui, nullptr);
    // The page, the review and the two step pointers below belong to the open panel, so all
    // reading through them comes before the tap on Back that closes it.
    const ReviewPanel& page = *ui->GetComponent<ReviewPanel>();
    const DuelReview::Result& review = page.Shown();
    ASSERT_TRUE(review.ok) << review.error;
    int player = 0, rival = 0, costly = 0;
    for (const DuelReview::Step& s : review.steps) {
        (s.player ? player : rival) += 1;
        // A costly step counts for the player alone; the rival's steps have one kind of mark.
        costly += s.player && s.mark == DuelReview::Mark::Costly;
    }
    // The sum fails if a decision got no mark, or two; the next check then ties the costly ones to
    // the right steps.
    EXPECT_EQ(Marks(page, "Best") + Marks(page, "Fine") + Marks(page, "Costly"), player) << "a mark per decision";
    EXPECT_EQ(Marks(page, "Costly"), costly);
    EXPECT_EQ(Marks(page, "Rival"), rival);
    EXPECT_EQ(Marks(page, "LevelName"), 3);
    EXPECT_EQ(Line("Heading"), english ? "Fair duel · Steady · won" : "公平对决 · 老练 · 胜利");
    EXPECT_NE(Line("Costliest").find(english ? "Costliest: " : "最亏的一步："), std::string::npos) << Line("Costliest");

    const DuelReview::Step* first = nullptr;
    const DuelReview::Step* second = nullptr;  // the first of the second page
    int k = 0;
    for (const DuelReview::Step& s : review.steps) {
        if (s.player) continue;
        // Counts rival steps from 1. Were kLines 8, steps 1 to 8 would fill the first page and the
        // 9th would open the second.
        ++k;
        if (k == 1) first = &s;
        if (k == ReviewPanel::kLines + 1) second = &s;
    }
    // Both are dereferenced below, so a record too short for two pages stops the test here.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(Line("RivalLine0"),
              (english ? "1. Level 1 · " : "1. 第1关 · ") + DuelReview::RivalLine(first->rival, english));
    EXPECT_EQ(Active("Older"), nullptr) << "nothing before the first page";
    ASSERT_TRUE(Tap("Newer"));
    Run(0.1);
    // Searching backwards from position 0 can match at 0 alone, so this asks whether the line
    // starts with the number. The level in the prefix is left unchecked, as it is not worked out
    // here.
    EXPECT_EQ(Line("RivalLine0").rfind(std::to_string(ReviewPanel::kLines + 1) + ". ", 0), 0u) << Line("RivalLine0");
    EXPECT_NE(Line("RivalLine0").find(DuelReview::RivalLine(second->rival, english)), std::string::npos);
    EXPECT_NE(Active("Older"), nullptr);

    ASSERT_TRUE(Tap("Back"));
    Run(0.1);
    EXPECT_EQ(UiManager::instance()->GetUiByName("ReviewUI"), nullptr);
    EXPECT_NE(UiManager::instance()->GetUiByName("MainUI"), nullptr) << "back where it came from";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ReviewPageTest, testing::Values(0, 1));

TEST_F(ReviewPanelTest, TheLostGamesCardOpensItsReviewAndBackComesToTheCard) {
    prefs.SetInt("Language", 1);
    PlayOptions::SetRules("fair");
    Begin("Game");
    LevelMgr* level = LevelMgr::instance();
    level->StartGame();
    Run(12);
    level->GameOver();
    // GameFlowTest puts the return to the menu between 1.9 and 2.1 seconds, so 2.5 leaves some
    // time for the card to appear.
    Run(2.5);  // the game-over screen, then the menu on the card
    ASSERT_NE(Active("ResultCard"), nullptr);
    ASSERT_TRUE(Tap("Review"));
    Run(0.1);
    engine::GameObject* ui = UiManager::instance()->GetUiByName("ReviewUI");
    ASSERT_NE(ui, nullptr);
    // Lost by a call no player can make: the record does not play through to that end.
    EXPECT_FALSE(ui->GetComponent<ReviewPanel>()->Shown().ok);
    EXPECT_EQ(Line("Summary"), "This game cannot be reviewed");
    ASSERT_TRUE(Tap("Back"));
    Run(0.1);
    EXPECT_EQ(UiManager::instance()->GetUiByName("ReviewUI"), nullptr);
    EXPECT_NE(Active("ResultCard"), nullptr) << "the card is still there";
}

TEST_F(ReviewPanelTest, AWatchedReplayEndsOnItsReviewOverTheMenu) {
    prefs.SetInt("Language", 1);
    Begin("Main");
    Run(3);
    ASSERT_TRUE(Replayer::Watch(kRecord));
    // The whole game played back, its end on screen a moment, then the menu.
    for (int i = 0; i < 900 && !UiManager::instance()->GetUiByName("ReviewUI"); ++i) RunUnscaled(1);
    // Null when the loop ran through its 900 passes of one second without the page opening.
    engine::GameObject* ui = UiManager::instance()->GetUiByName("ReviewUI");
    ASSERT_NE(ui, nullptr) << "the review opens when the replay is over";
    EXPECT_FALSE(Replayer::Failed());
    // Unlike the lost game above, this record plays through to its own end, so it can be reviewed.
    EXPECT_TRUE(ui->GetComponent<ReviewPanel>()->Shown().ok);
    EXPECT_NE(UiManager::instance()->GetUiByName("MainUI"), nullptr) << "over the menu the replay returned to";
    ASSERT_TRUE(Tap("Back"));
    Run(0.1);
    EXPECT_EQ(UiManager::instance()->GetUiByName("ReviewUI"), nullptr);
}
