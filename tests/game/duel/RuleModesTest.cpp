/*
 * Checks the two rule sets first as plain data, through the balance model and the opening order,
 * and then in played duels. The played cases load the game scene, set the rules, tap the start
 * button and advance in steps of a sixtieth of a second. Item counts, advertisement requests to
 * the host and log lines then show how each mode treats the same actions.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "game/duel/BalanceModel.h"
#include "game/duel/BoomsCtrl.h"
#include "game/duel/CupCtrl.h"
#include "game/duel/DuelMoments.h"
#include "game/duel/DuelRules.h"
#include "game/duel/GameUI.h"
#include "game/duel/HudBanner.h"
#include "game/duel/LevelMgr.h"
#include "game/duel/NPCCtrl.h"
#include "support/GameFixture.h"

using W = LevelMgr::WaterType;

// The model's figures for Classic match what 22,000 autoplay games measured, and Fair
// duel stays in the band it was designed for: a rule change that breaks it fails here.
TEST(BalanceModel, ClassicAsMeasuredAndFairDuelInsideItsBand) {
    using P = BalanceModel::Policy;
    const DuelRules classic = DuelRules::Classic(), fair = DuelRules::Fair();
    // The tolerance accepts 0.031 to 0.037, so a small shift in the model passes but a changed
    // rule does not.
    EXPECT_NEAR(BalanceModel(classic, P::Random).WinRate(), 0.034, 0.003);
    EXPECT_NEAR(BalanceModel::PerfectWithoutAds(classic).WinRate(), 0.11, 0.005);
    EXPECT_NEAR(BalanceModel(classic, P::Perfect).WinRate(), 1.0, 1e-9) << "two taps give every item";

    const double perfect = BalanceModel(fair, P::Perfect).WinRate();
    const double random = BalanceModel(fair, P::Random).WinRate();
    EXPECT_GE(perfect, 0.35);
    EXPECT_LE(perfect, 0.60);
    EXPECT_GE(random, 0.05);
    EXPECT_LE(random, 0.15);
    // The bot must land strictly between the other two policies, which keeps the order of skill
    // intact even when both bands still hold.
    const double bot = BalanceModel(fair, P::Bot).WinRate();
    EXPECT_GT(bot, random) << "looking now and then beats drinking blind";
    EXPECT_LT(bot, perfect);
}

TEST(DuelRules, WhoOpensEachRack) {
    struct Case {
        DuelRules rules;
        bool first, second, third;
    };
    // Racks count from 0: in Fair the rival opens racks 0 and 2 and the player opens rack 1, while
    // in Classic the player opens all three.
    const Case cases[] = {{DuelRules::Classic(), true, true, true}, {DuelRules::Fair(), false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules.Name());
        EXPECT_EQ(c.rules.PlayerDrinksFirst(0), c.first);
        EXPECT_EQ(c.rules.PlayerDrinksFirst(1), c.second);
        EXPECT_EQ(c.rules.PlayerDrinksFirst(2), c.third);
    }
    // The result is optional and the lookup is case-sensitive: "fair" gives a rule set, "Fair"
    // gives none.
    EXPECT_EQ(DuelRules::FromName("fair")->mode, DuelRules::Mode::Fair);
    EXPECT_EQ(DuelRules::FromName("classic")->mode, DuelRules::Mode::Classic);
    EXPECT_FALSE(DuelRules::FromName("Fair").has_value());
}

namespace {

class RuleModesTest : public GameFixture {
protected:
    // The rules go in after the scene has loaded but before the start tap, so the opening turn
    // already follows them. A failed ASSERT in here leaves only this helper, not the calling test.
    void Start(const DuelRules& rules) {
        Begin("Game");
        level = LevelMgr::instance();
        level->SetRules(rules);
        hud = level->_GameUI.Get();
        ASSERT_TRUE(Tap("StartBtn"));
    }
    // Checks before stepping, so it returns at once if the player may already choose. It gives up
    // after 3600 steps, which is 60 seconds of game time.
    bool RunUntilPlayerChooses() {
        for (int i = 0; i < 60 * 60; ++i) {
            if (level->PlayerMayChoose()) return true;
            world.Step(1.0 / 60);
        }
        return false;
    }
    // Gives the first unused cup in the dictionary's order, or -1 when none stands. TapLoupeOn
    // turns the slot into an unsigned index, so it needs a real slot.
    int StandingSlot() const {
        for (const auto& [slot, cup] : level->_BoomsCtrl->boomDic)
            if (!BoomsCtrl::IsUsed(cup)) return slot;
        return -1;
    }
    // Takes two taps: the cup's button selects it, then UseLoupe in the magnifier panel acts on
    // that choice.
    void TapLoupeOn(int slot) {
        ASSERT_TRUE(Tap(hud->_BoomBtnList[static_cast<size_t>(slot)].Get()));
        ASSERT_TRUE(Tap(&hud->_LoupeUI->transform().Find("UseLoupe")->gameObject()));
    }

    LevelMgr* level = nullptr;
    GameUI* hud = nullptr;
};

}  // namespace

TEST_F(RuleModesTest, FairDuelItemsComeOnlyWithAWatchedAdvertisementOncePerLevel) {
    Start(DuelRules::Fair());
    EXPECT_FALSE(level->isPlayerRound) << "the rival opens a level";
    ASSERT_TRUE(RunUntilPlayerChooses());
    const int slot = StandingSlot();
    TapLoupeOn(slot);
    EXPECT_EQ(hud->_LoupeIndex, 0) << "the starting magnifier is spent";
    // The panel is closed so that the same cup can be chosen afresh, this time with no magnifier
    // left.
    hud->CloseLoupeUI();
    TapLoupeOn(slot);
    EXPECT_EQ(host.Count("ADShowAward(AddLoupe)"), 1);
    EXPECT_EQ(hud->_LoupeIndex, 0) << "nothing before the advertisement is watched";
    hud->AdWatched("AddLoupe");
    EXPECT_EQ(hud->_LoupeIndex, 1);
    hud->AdWatched("AddLoupe");
    EXPECT_EQ(hud->_LoupeIndex, 1) << "one watched advertisement pays once";
    // The first call spends the paid magnifier, 1 to 0; the second finds none, and the request
    // count must stay at 1.
    hud->UseLoupe();
    ASSERT_EQ(hud->_LoupeIndex, 0);
    hud->UseLoupe();
    EXPECT_EQ(host.Count("ADShowAward(AddLoupe)"), 1) << "one advertisement's magnifier per level";
    // Same pattern for the bandage: the first call uses up the starting one, the second meets the
    // empty count and brings the message checked below.
    hud->UseBandage();
    hud->UseBandage();
    EXPECT_EQ(host.Count("ADShowAward(AddBandage)"), 0) << "no bandage for an advertisement in this mode";
    EXPECT_EQ(hud->_BandageIndex, 0);
    // The player is told why nothing came.
    ASSERT_TRUE(level->_Moments && level->_Moments->_Toast);
    EXPECT_EQ(level->_Moments->_Toast->_Title->text(), "公平对决里绷带只有开局那一个");
}

TEST_F(RuleModesTest, ClassicGrantsAtTheTapAndIgnoresTheHostsWord) {
    Start(DuelRules::Classic());
    EXPECT_TRUE(level->isPlayerRound);
    ASSERT_TRUE(RunUntilPlayerChooses());
    // Emptied by hand so that the tap has to grant one: the count goes from 0 to 1 without any
    // word from the host.
    hud->_LoupeIndex = 0;
    TapLoupeOn(StandingSlot());
    EXPECT_EQ(hud->_LoupeIndex, 1);
    hud->AdWatched("AddLoupe");
    EXPECT_EQ(hud->_LoupeIndex, 1);
}

TEST_F(RuleModesTest, TheFairRivalPutsBackAPoisonedPickOncePerLevel) {
    TimedLog log;
    Start(DuelRules::Fair());
    // Poison outnumbers water, so he looks at his first pick.
    std::fill(level->booms.begin(), level->booms.end(), W::posion);
    level->booms[0] = W::water;
    // Stops at the rival's turn line in the log, or after 600 steps (10 seconds) if it never
    // comes.
    for (int i = 0; i < 60 * 10 && log.Count("=====电脑回合=====") == 0; ++i) world.Step(1.0 / 60);
    int looks = 0;
    bool putBack = false;
    for (const auto& [t, line] : log.lines())
        if (line.rfind("[rival] looks at cup", 0) == 0) {
            ++looks;
            putBack = line.find("puts it back") != std::string::npos;
        }
    EXPECT_EQ(looks, 1);
    // Which cup he picks is not fixed, so both outcomes pass as long as the log and the rival's
    // own record agree.
    EXPECT_EQ(putBack, static_cast<bool>(level->_NPCCtrl->PutBack()));
    if (const auto& back = level->_NPCCtrl->PutBack()) {
        EXPECT_FALSE(BoomsCtrl::IsUsed(back)) << "a put-back cup stays standing";
        // The record holds the cup, but its content is asked for by slot, so the dictionary is
        // searched for the slot that holds it.
        for (const auto& [slot, cup] : level->_BoomsCtrl->boomDic)
            if (cup == back) {
                EXPECT_TRUE(level->GetIsBoom(slot));
            }
    }
}
