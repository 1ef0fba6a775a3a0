/*
 * Checks that a recorded duel, played through again by DuelReview::Of, yields one step per move
 * with the values and marks it should. A hand-made lost game pins down each step exactly, while
 * the records kept in the tests folder are held to looser rules that any finished game must meet.
 * The hand-made record is built afresh wherever it is needed, so a test may edit its copy. The
 * mark thresholds and the sentences explaining the rival's moves are tested directly, without a
 * game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/review/DuelReview.h"

using Choice = BalanceModel::Choice;
using Mark = DuelReview::Mark;

namespace {

// Secret and commitment stay unset: these records go straight to the review and are never verified
// against commitments.
DuelRecord::Rack Rack(int level, const char* contents) {
    DuelRecord::Rack r;
    r.level = level;
    r.contents = contents;
    return r;
}

// Classic, level 1 at two pips each. Rack "WPW" (slots 1 to 3): the player looks at slot
// 2 and sees poison, then drinks slot 1, unseen (water); the rival takes slot 3 (water);
// the player drinks the poison he saw, the last cup. Rack "PWW": with his one pip left he
// taps the empty magnifier (Classic refills it), looks at slot 1, sees poison and
// drinks it all the same, with two waters standing: the game is lost.
DuelRecord LostOnPurpose() {
    DuelRecord r;
    r.rules = "classic";
    // The result has to agree with how the cups below play out, since the review refuses a record
    // that ends otherwise.
    r.result = "lost, levels won 0";
    r.racks = {Rack(1, "WPW"), Rack(1, "PWW")};
    // Ten presses make five player steps. A cup press only selects, and the first UseLoupe on the
    // second rack only refills the magnifier, so neither gets a step of its own. With the rival's
    // one move that is six steps.
    const char* controls[] = {"GameCanvas/HUD/CupBtn2",          "GameCanvas/HUD/LoupeUI/UseLoupe",
                              "GameCanvas/HUD/CupBtn1",          "GameCanvas/HUD/LoupeUI/Drink",
                              "GameCanvas/HUD/CupBtn2",          "GameCanvas/HUD/LoupeUI/Drink",
                              "GameCanvas/HUD/CupBtn1",          "GameCanvas/HUD/LoupeUI/UseLoupe",
                              "GameCanvas/HUD/LoupeUI/UseLoupe", "GameCanvas/HUD/LoupeUI/Drink"};
    double t = 10;
    // The clock advances before each press, so the times run 11, 12 and on to 20, in rising order.
    for (const char* c : controls) r.inputs.push_back({t += 1, c});
    // The rival moves once in the whole game, so one draw is enough; with slots 2 and 3 standing,
    // this one lands on slot 3.
    r.rivalDice = {1};
    return r;
}

}  // namespace

TEST(DuelReviewTest, AHandMadeGameIsPlayedThroughAndEachChoiceMarked) {
    const DuelReview::Result review = DuelReview::Of(LostOnPurpose());
    ASSERT_TRUE(review.ok) << review.error;
    EXPECT_TRUE(review.finished);
    EXPECT_FALSE(review.won);
    ASSERT_EQ(review.steps.size(), 6u);
    // Entry 2 only fills the rival's place, so that the indices match the steps; it is never
    // compared.
    const Choice choices[] = {Choice::Look, Choice::DrinkUnknown,    Choice::DrinkUnknown, Choice::DrinkKnownPoison,
                              Choice::Look, Choice::DrinkKnownPoison};
    for (size_t i = 0; i < review.steps.size(); ++i) {
        SCOPED_TRACE(i);
        const DuelReview::Step& s = review.steps[i];
        EXPECT_EQ(s.player, i != 2);
        if (s.player) {
            EXPECT_EQ(s.choice, choices[i]);
        }
        EXPECT_GE(s.after, 0.0);
        EXPECT_LE(s.after, 1.0);
        // The tolerance absorbs floating-point rounding when the option taken is itself the best.
        EXPECT_LE(s.chosen, s.best + 1e-12);
    }
    EXPECT_TRUE(review.steps[0].poison) << "the look found the poison";
    // Having seen the poison, an unseen cup is the best drink there is.
    EXPECT_EQ(review.steps[1].mark, Mark::Best);
    EXPECT_EQ(review.steps[1].chosen, review.steps[1].best);
    const DuelReview::Step& rival = review.steps[2];
    // The counts are those before he drinks: slot 1 is gone, leaving the poison in slot 2 and the
    // water in slot 3.
    EXPECT_EQ(rival.rival.water, 1);
    EXPECT_EQ(rival.rival.poison, 1);
    EXPECT_FALSE(rival.rival.drankPoison);
    // The poison he saw, with his last pip and water standing.
    const DuelReview::Step& last = review.steps.back();
    EXPECT_EQ(last.mark, Mark::Costly);
    EXPECT_EQ(last.chosen, 0.0);
    // The chosen value is 0, so the whole of best is the gap, and it must exceed kFine for the
    // mark to be Costly.
    EXPECT_GT(last.best, DuelReview::kFine);
    EXPECT_EQ(last.after, 0.0) << "the value after the losing drink";
    EXPECT_LT(review.steps[3].after, review.steps[2].after) << "a pip lost lowers the chance";
    EXPECT_GT(review.start, 0.0);
    EXPECT_LT(review.start, 1.0);
}

TEST(DuelReviewTest, TheBestOptionIsMarkedBestAndTheMarksFollowTheGaps) {
    struct Case {
        double chosen, best;
        Mark mark;
    };
    // The gaps are 0, 0.0005, 0.01, 0.029, 0.031 and 1. Best therefore gives way to Fine somewhere
    // between 0.0005 and 0.01, and Fine to Costly between 0.029 and 0.031.
    const Case cases[] = {
        {0.5, 0.5, Mark::Best},   {0.4995, 0.5, Mark::Best},  {0.49, 0.5, Mark::Fine},
        {0.471, 0.5, Mark::Fine}, {0.469, 0.5, Mark::Costly}, {0.0, 1.0, Mark::Costly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chosen << " against " << c.best);
        EXPECT_EQ(DuelReview::MarkFor(c.chosen, c.best), c.mark);
    }
}

// A record added to that folder must be a finished game for one player: the review refuses two
// players, and the last step's value must be exactly 1 or 0.
TEST(DuelReviewTest, EveryKeptRecordPlaysThroughToItsOwnEnd) {
    int records = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::string(LASTSIP_TESTS_DIR) + "/records")) {
        if (e.path().extension() != ".json") continue;
        SCOPED_TRACE(e.path().filename().string());
        std::string why;
        const auto record = DuelRecord::Load(e.path().string(), why);
        ASSERT_TRUE(record) << why;
        const DuelReview::Result review = DuelReview::Of(*record);
        ASSERT_TRUE(review.ok) << review.error;
        ++records;
        const bool won = record->result.rfind("won", 0) == 0;
        EXPECT_EQ(review.won, won);
        ASSERT_FALSE(review.steps.empty());
        EXPECT_EQ(review.steps.back().after, won ? 1.0 : 0.0);
        // A won game ends on the rival's last poison, a lost one on the player's.
        EXPECT_EQ(review.steps.back().player, !won);
        EXPECT_TRUE(review.steps.back().poison);
        int rivalDraws = 0;
        for (const DuelReview::Step& s : review.steps) {
            EXPECT_GE(s.after, 0.0);
            EXPECT_LE(s.after, 1.0);
            // A cup looked at and put back cost one draw, and the cup drunk instead cost another.
            if (!s.player) rivalDraws += s.rival.putBack ? 2 : 1;
        }
        EXPECT_EQ(rivalDraws, static_cast<int>(record->rivalDice.size()))
            << "every draw of the rival is one of his moves";
    }
    // Without this floor, an empty folder would pass with nothing checked.
    EXPECT_GE(records, 5);
}

TEST(DuelReviewTest, AGameThatGoesOtherwiseThanItsRecordSaysIsRefused) {
    DuelRecord r = LostOnPurpose();
    r.result = "won, levels won 2";
    const DuelReview::Result review = DuelReview::Of(r);
    EXPECT_FALSE(review.ok);
    EXPECT_FALSE(review.error.empty());
    // A fresh copy restores the true result, so the second refusal can come only from the player
    // count.
    r = LostOnPurpose();
    r.players = 2;
    EXPECT_FALSE(DuelReview::Of(r).ok);
}

TEST(DuelReviewTest, TheRivalsLinesSayWhyFromWhatHeCouldCount) {
    struct Case {
        DuelReview::RivalMove move;
        const char* english;
        const char* chinese;
    };
    // The wording turns on poison minus water against lookMargin: at 2 to 2 the difference is 0,
    // which meets a margin of 0 (he looked) but not a margin of 1 (he drank unseen). Two cases
    // come before that: no look left, worded differently when the level never gave one, and no
    // water left, when a look is useless even though 2 to 0 meets the margin. Fields left out keep
    // their defaults.
    const Case cases[] = {
        {{.water = 1,
          .poison = 3,
          .loupesLeft = 1,
          .loupesPerLevel = 1,
          .lookMargin = 1,
          .looked = true,
          .putBack = true,
          .drankPoison = false},
         "looked: poison outnumbered water (3 to 1), put the poisoned cup back and drank another → water",
         "看了杯：毒多于水（毒3水1），把毒杯放回，另喝一杯 → 清水"},
        {{.water = 2,
          .poison = 2,
          .loupesLeft = 2,
          .loupesPerLevel = 2,
          .lookMargin = 0,
          .looked = true,
          .putBack = false,
          .drankPoison = false},
         "looked: poison as likely as water (2 to 2), saw water and drank it → water",
         "看了杯：毒不比水少（毒2水2），是清水就喝了 → 清水"},
        {{.water = 3, .poison = 2, .loupesLeft = 0, .loupesPerLevel = 0, .drankPoison = true},
         "drank at random: 2 of 5 poisoned → poison",
         "随手就喝：5杯里2杯有毒 → 中毒"},
        {{.water = 1, .poison = 2, .loupesLeft = 0, .loupesPerLevel = 1, .lookMargin = 1, .drankPoison = true},
         "no look left, drank at random: 2 of 3 poisoned → poison",
         "放大镜用完了，随手就喝：3杯里2杯有毒 → 中毒"},
        {{.water = 0, .poison = 2, .loupesLeft = 1, .loupesPerLevel = 1, .lookMargin = 1, .drankPoison = true},
         "only poison left, no use looking: 2 of 2 poisoned → poison",
         "只剩毒杯，看也没用：2杯里2杯有毒 → 中毒"},
        {{.water = 3, .poison = 1, .loupesLeft = 1, .loupesPerLevel = 1, .lookMargin = 1, .drankPoison = false},
         "water outnumbered poison, drank unseen: 1 of 4 poisoned → water",
         "水多于毒，不看就喝：4杯里1杯有毒 → 清水"},
        {{.water = 2, .poison = 2, .loupesLeft = 1, .loupesPerLevel = 1, .lookMargin = 1, .drankPoison = false},
         "as much water as poison, drank unseen: 2 of 4 poisoned → water",
         "水毒一样多，不看就喝：4杯里2杯有毒 → 清水"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(DuelReview::RivalLine(c.move, true), c.english);
        EXPECT_EQ(DuelReview::RivalLine(c.move, false), c.chinese);
    }
}
