// The duel's numbers: rack mixes, pips and marks per level, damage up, the opponent's
// poisoned pose and the advertisement countdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DuelFixture.h"
#include "engine/anim/Animator.h"
#include "game/duel/BloodCtrl.h"
#include "game/duel/NPCCtrl.h"

namespace {

int LitPips(const BloodCtrl& side) {
    return static_cast<int>(std::count_if(side._BloodList.begin(), side._BloodList.end(),
                                          [](const auto& pip) { return pip && pip->activeSelf(); }));
}

// Rolled many times, each level's racks come out in exactly the mixes of the rules:
// 3 or 4 cups at levels 0 and 1, 4 or 5 at level 2; the first cup drawn is always water
// and further water stops at half the count, so every rack holds both kinds.
TEST_F(DuelTest, RacksComeInTheRuledCountsAndMixes) {
    using Mix = std::pair<size_t, int>;  // cups, water cups
    const std::set<Mix> lowMixes{{3, 1}, {3, 2}, {4, 1}, {4, 2}, {4, 3}};
    const std::set<Mix> topMixes{{4, 1}, {4, 2}, {4, 3}, {5, 1}, {5, 2}, {5, 3}};
    for (int lvl : {0, 1, 2}) {
        SCOPED_TRACE("level " + std::to_string(lvl));
        level->_Level = lvl;
        std::set<Mix> seen;
        for (int roll = 0; roll < 300; ++roll) {
            level->RollBoom();
            const int water = static_cast<int>(std::count(level->booms.begin(), level->booms.end(), W::water));
            seen.insert({level->booms.size(), water});
            EXPECT_EQ(level->boomsList.size(), level->booms.size()) << "one presentation cup per cup";
        }
        EXPECT_EQ(seen, lvl == 2 ? topMixes : lowMixes) << "mixes outside the rules, or ruled ones that never came";
    }
}

TEST_F(DuelTest, EachLevelSetsBothSidesToItsPips) {
    const struct { int level, pips; } cases[] = {{0, 2}, {1, 4}, {2, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        level->_Level = c.level;
        level->_PlayerBloodCtrl->SetBlood(1, false);
        level->_EnemyBloodCtrl->SetBlood(1, false);
        level->SetHpByLevel();
        for (BloodCtrl* side : {level->_PlayerBloodCtrl.Get(), level->_EnemyBloodCtrl.Get()}) {
            EXPECT_EQ(side->_Hp, c.pips) << BloodCtrl::TeamName(side->team);
            EXPECT_EQ(LitPips(*side), c.pips) << BloodCtrl::TeamName(side->team);
        }
    }
    level->_Level = 3;
    level->SetHpByLevel();
    EXPECT_EQ(level->_PlayerBloodCtrl->_Hp, 6) << "a level outside 0 to 2 leaves the pips alone";
}

// Nine marks, three per level: the base (3g), the look of a level not played (3g+1) and
// of the one being played (3g+2).
TEST_F(DuelTest, TheLevelMarksShowTheLevelBeingPlayed) {
    const struct {
        int level;
        std::vector<size_t> shown;
    } cases[] = {
        {0, {0, 2, 3, 4, 6, 7}}, {1, {0, 1, 3, 5, 6, 7}}, {2, {0, 1, 3, 4, 6, 8}}, {3, {0, 3, 6}}, {-1, {0, 3, 6}},
    };
    ASSERT_EQ(hud->_LevelMarkList.size(), 9u);
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        hud->RefreshLevelShow(c.level);
        std::vector<size_t> shown;
        for (size_t i = 0; i < hud->_LevelMarkList.size(); ++i)
            if (hud->_LevelMarkList[i]->activeSelf()) shown.push_back(i);
        EXPECT_EQ(shown, c.shown);
    }
    // Through a level going up, too.
    level->_Level = 0;
    level->LevelUp();
    std::vector<size_t> shown;
    for (size_t i = 0; i < hud->_LevelMarkList.size(); ++i)
        if (hud->_LevelMarkList[i]->activeSelf()) shown.push_back(i);
    EXPECT_EQ(shown, (std::vector<size_t>{0, 1, 3, 5, 6, 7}));
}

// The fatal hit does not redraw the row: what was lit stays lit.
TEST_F(DuelTest, TheLastPipsStayLitOnTheFatalHit) {
    const struct {
        const char* side;
        int level, hp, damage;
    } cases[] = {{"Player", 0, 1, 1}, {"Player", 1, 2, 2}, {"Enemy", 2, 1, 1}, {"Enemy", 2, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.side) + " at " + std::to_string(c.hp) + " hit for " + std::to_string(c.damage));
        level->_Level = c.level;
        BloodCtrl& side = std::string(c.side) == "Player" ? *level->_PlayerBloodCtrl : *level->_EnemyBloodCtrl;
        side.SetBlood(c.hp, false);
        EXPECT_TRUE(side.Hit(c.damage));
        EXPECT_EQ(side._Hp, c.hp - c.damage);
        EXPECT_EQ(LitPips(side), c.hp);
    }
    // A hit that leaves health redraws the row.
    level->_PlayerBloodCtrl->SetBlood(3, false);
    EXPECT_FALSE(level->_PlayerBloodCtrl->Hit(1));
    EXPECT_EQ(LitPips(*level->_PlayerBloodCtrl), 2);
}

TEST_F(DuelTest, DamageUpDoublesOnceAndEveryJudgmentSetsItBack) {
    StartDuel();
    ASSERT_TRUE(RunUntilPlayerChooses());
    level->_PlayerBloodCtrl->SetBlood(6, false);
    level->_EnemyBloodCtrl->SetBlood(6, false);
    EXPECT_TRUE(level->Additions());
    EXPECT_FALSE(level->Additions()) << "raised once at most";
    EXPECT_EQ(level->_hitDamage, 2);
    // The player drinks poison at double damage.
    MakeEveryCup(W::posion);
    DrinkFirstCup();
    ASSERT_TRUE(RunUntilJudged());
    EXPECT_EQ(level->_PlayerBloodCtrl->_Hp, 4);
    EXPECT_EQ(level->_hitDamage, 1) << "back to 1 after a poison judgment";
    // Raised again, and the opponent drinks poison: the raise is for whoever drinks next.
    EXPECT_TRUE(level->Additions());
    ASSERT_FALSE(level->isPlayerRound);
    ASSERT_TRUE(RunUntilJudged());
    EXPECT_EQ(level->_EnemyBloodCtrl->_Hp, 4);
    EXPECT_EQ(level->_hitDamage, 1);
    // Raised again, and the player drinks water (a rack has three cups at least).
    EXPECT_TRUE(level->Additions());
    ASSERT_TRUE(RunUntilPlayerChooses());
    MakeEveryCup(W::water);
    DrinkFirstCup();
    ASSERT_TRUE(RunUntilJudged());
    EXPECT_EQ(level->_PlayerBloodCtrl->_Hp, 4);
    EXPECT_EQ(level->_hitDamage, 1) << "back to 1 after a water judgment";
}

// The opponent's poisoned pose holds for 2 s from the judgment; water ends the drinking
// pose with no poisoned one.
TEST_F(DuelTest, TheOpponentLooksPoisonedForTwoSecondsAfterItsPoison) {
    engine::Animator* ani = level->_NPCCtrl->ani.Get();
    ASSERT_NE(ani, nullptr);
    StartDuel();
    ASSERT_TRUE(RunUntilPlayerChooses());
    level->_EnemyBloodCtrl->SetBlood(6, false);
    MakeEveryCup(W::water);
    DrinkFirstCup();
    ASSERT_TRUE(RunUntilJudged());
    MakeEveryCup(W::posion);
    // Step to the opponent's judgment, watching the pose.
    const int judged = level->_UnlessBoom;
    double sawDrinking = -1;
    while (level->_UnlessBoom == judged && engine::Time::time() < 60.0) {
        EXPECT_FALSE(ani->GetBool("IsDeath")) << "not poisoned before the judgment";
        if (ani->GetBool("IsDrink")) sawDrinking = engine::Time::time();
        world.Step(kFrame);
    }
    ASSERT_NE(level->_UnlessBoom, judged) << "the opponent's drink was judged";
    EXPECT_GE(sawDrinking, 0.0) << "the opponent drank in its drinking pose";
    const double judgment = engine::Time::time();
    EXPECT_TRUE(ani->GetBool("IsDeath"));
    EXPECT_FALSE(ani->GetBool("IsDrink"));
    Run(2.0 - 2 * kFrame);
    EXPECT_TRUE(ani->GetBool("IsDeath")) << "still poisoned at " << engine::Time::time() - judgment << " s";
    EXPECT_FALSE(ani->GetBool("IsDrink"));
    Run(3 * kFrame);
    EXPECT_FALSE(ani->GetBool("IsDeath")) << "the pose ends 2 s after the judgment";
}

TEST_F(DuelTest, TheHostCountsDownAnAdvertisementEveryTwentyFiveSeconds) {
    const struct {
        double at;
        int calls;
    } marks[] = {{24.9, 0}, {25.1, 1}, {49.9, 1}, {50.1, 2}, {75.1, 3}};
    double now = 0;
    for (const auto& m : marks) {
        Run(m.at - now);
        now = m.at;
        EXPECT_EQ(host.Count("ADCountDown"), m.calls) << "at " << m.at << " s";
    }
}

}  // namespace
