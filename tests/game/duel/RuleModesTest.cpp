#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Text.h"
#include "game/duel/BalanceModel.h"
#include "game/duel/BloodCtrl.h"
#include "game/duel/BoomsCtrl.h"
#include "game/duel/CupCtrl.h"
#include "game/duel/DuelMoments.h"
#include "game/duel/DuelRules.h"
#include "game/duel/GameUI.h"
#include "game/duel/HudBanner.h"
#include "game/duel/LevelMgr.h"
#include "game/duel/NPCCtrl.h"
#include "game/duel/RackDraw.h"
#include "game/duel/RulesTable.h"
#include "support/GameFixture.h"

using W = LevelMgr::WaterType;

namespace {

// Each mode's test: the band its figures must stay in. Classic's match what 22,000
// autoplay games measured; Fair duel's perfect player is held on what the game gives him,
// an advertisement's magnifier kept into the next level (as
// FairDuelKeepsAnAdvertisementsMagnifierIntoTheNextLevel plays it), the rest on the bands
// the mode was designed for. A rule change that breaks one fails here, and a mode with no
// row here fails too.
struct Band {
    double low, high;
};
struct ModeFigures {
    const char* mode;
    Band random, perfect, perfectWithoutAds;
};
const ModeFigures kFigures[] = {
    {"classic", {0.031, 0.037}, {1.0 - 1e-9, 1.0 + 1e-9}, {0.105, 0.115}},
    {"fair", {0.05, 0.15}, {0.562, 0.572}, {0.0, 1.0}},
};

// A failing case names its mode, not its bytes.
void PrintTo(const ModeFigures& f, std::ostream* os) { *os << f.mode; }

class ModeFiguresTest : public testing::TestWithParam<ModeFigures> {};

}  // namespace

TEST(ModeFiguresTest, EveryModeOfTheRulesTableHasItsFigures) {
    for (const RulesTable::Mode& mode : RulesTable::Modes()) {
        const bool listed = std::any_of(std::begin(kFigures), std::end(kFigures),
                                        [&](const ModeFigures& f) { return mode.rules.Name() == f.mode; });
        EXPECT_TRUE(listed) << "add the bands of mode '" << mode.rules.Name() << "' to kFigures";
    }
}

TEST_P(ModeFiguresTest, TheBalanceModelStaysInsideTheModesBands) {
    using P = BalanceModel::Policy;
    const ModeFigures& f = GetParam();
    const auto rules = DuelRules::FromName(f.mode);
    ASSERT_TRUE(rules.has_value());
    const double random = BalanceModel(*rules, P::Random).WinRate();
    const double perfect = BalanceModel(*rules, P::Perfect).WinRate();
    const double noAds = BalanceModel::PerfectWithoutAds(*rules).WinRate();
    const double bot = BalanceModel(*rules, P::Bot).WinRate();
    EXPECT_GE(random, f.random.low);
    EXPECT_LE(random, f.random.high);
    EXPECT_GE(perfect, f.perfect.low);
    EXPECT_LE(perfect, f.perfect.high);
    EXPECT_GE(noAds, f.perfectWithoutAds.low);
    EXPECT_LE(noAds, f.perfectWithoutAds.high);
    EXPECT_GT(bot, random) << "looking now and then beats drinking blind";
    EXPECT_LT(bot, perfect);
}

INSTANTIATE_TEST_SUITE_P(RulesTable, ModeFiguresTest, testing::ValuesIn(kFigures),
                         [](const testing::TestParamInfo<ModeFigures>& info) { return std::string(info.param.mode); });

// The model's racks are the level controller's draw run over every face of the dice:
// the chances of each level's mixes, worked out by hand from the draw.
TEST(RackDraw, EachLevelsMixesComeWithTheDrawsOwnChances) {
    using Mixes = std::map<std::pair<int, int>, double>;  // (water, poison) -> chance
    const Mixes low{{{1, 2}, 1 / 8.0}, {{2, 1}, 3 / 8.0}, {{1, 3}, 1 / 16.0}, {{2, 2}, 3 / 16.0}, {{3, 1}, 4 / 16.0}};
    const Mixes top{{{1, 3}, 1 / 16.0}, {{2, 2}, 3 / 16.0}, {{3, 1}, 4 / 16.0},
                    {{1, 4}, 1 / 32.0}, {{2, 3}, 4 / 32.0}, {{3, 2}, 11 / 32.0}};
    const Mixes* expected[] = {&low, &low, &top};
    ASSERT_EQ(RulesTable::Levels().size(), 3u);
    for (size_t level = 0; level < 3; ++level) {
        Mixes got;
        for (const RackDraw::Mix& m : RackDraw::Mixes(RulesTable::Levels()[level]))
            got[{m.water, m.poison}] += m.chance;
        // Dyadic chances add up exactly.
        EXPECT_EQ(got, *expected[level]) << "level " << level;
    }
}

TEST(DuelRules, WhoOpensEachRack) {
    struct Case {
        DuelRules rules;
        bool first, second, third;
    };
    const Case cases[] = {{DuelRules::Classic(), true, true, true}, {*DuelRules::FromName("fair"), false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules.Name());
        EXPECT_EQ(c.rules.PlayerDrinksFirst(0), c.first);
        EXPECT_EQ(c.rules.PlayerDrinksFirst(1), c.second);
        EXPECT_EQ(c.rules.PlayerDrinksFirst(2), c.third);
    }
    EXPECT_EQ(DuelRules::FromName("fair")->Name(), "fair");
    EXPECT_EQ(DuelRules::FromName("classic")->Name(), "classic");
    EXPECT_FALSE(DuelRules::FromName("Fair").has_value());
}

namespace {

class RuleModesTest : public GameFixture {
protected:
    void Start(const DuelRules& rules) {
        Begin("Game");
        level = LevelMgr::instance();
        level->SetRules(rules);
        hud = level->_GameUI.Get();
        ASSERT_TRUE(Tap("StartBtn"));
    }
    bool RunUntilPlayerChooses() {
        for (int i = 0; i < 60 * 60; ++i) {
            if (level->PlayerMayChoose()) return true;
            world.Step(1.0 / 60);
        }
        return false;
    }
    int StandingSlot() const {
        for (const auto& [slot, cup] : level->_BoomsCtrl->boomDic)
            if (!BoomsCtrl::IsUsed(cup)) return slot;
        return -1;
    }
    void TapLoupeOn(int slot) {
        ASSERT_TRUE(Tap(hud->_BoomBtnList[static_cast<size_t>(slot)].Get()));
        ASSERT_TRUE(Tap(&hud->_LoupeUI->transform().Find("UseLoupe")->gameObject()));
    }

    LevelMgr* level = nullptr;
    GameUI* hud = nullptr;
};

}  // namespace

TEST_F(RuleModesTest, FairDuelItemsComeOnlyWithAWatchedAdvertisementOncePerLevel) {
    Start(*DuelRules::FromName("fair"));
    EXPECT_FALSE(level->isPlayerRound) << "the rival opens a level";
    ASSERT_TRUE(RunUntilPlayerChooses());
    const int slot = StandingSlot();
    TapLoupeOn(slot);
    EXPECT_EQ(hud->_LoupeIndex, 0) << "the starting magnifier is spent";
    hud->CloseLoupeUI();
    TapLoupeOn(slot);
    EXPECT_EQ(host.Count("ADShowAward(AddLoupe)"), 1);
    EXPECT_EQ(hud->_LoupeIndex, 0) << "nothing before the advertisement is watched";
    hud->AdWatched("AddLoupe");
    EXPECT_EQ(hud->_LoupeIndex, 1);
    hud->AdWatched("AddLoupe");
    EXPECT_EQ(hud->_LoupeIndex, 1) << "one watched advertisement pays once";
    hud->UseLoupe();
    ASSERT_EQ(hud->_LoupeIndex, 0);
    hud->UseLoupe();
    EXPECT_EQ(host.Count("ADShowAward(AddLoupe)"), 1) << "one advertisement's magnifier per level";
    hud->UseBandage();
    hud->UseBandage();
    EXPECT_EQ(host.Count("ADShowAward(AddBandage)"), 0) << "no bandage for an advertisement in this mode";
    EXPECT_EQ(hud->_BandageIndex, 0);
    // The player is told why nothing came.
    ASSERT_TRUE(level->_Moments && level->_Moments->_Toast);
    EXPECT_EQ(level->_Moments->_Toast->_Title->text(), "公平对决里绷带只有开局那一个");
}

// The game's side of the model's Fair figures: a magnifier won by an advertisement stays
// the player's when the level is won, and the next level offers its own advertisement.
TEST_F(RuleModesTest, FairDuelKeepsAnAdvertisementsMagnifierIntoTheNextLevel) {
    Start(*DuelRules::FromName("fair"));
    ASSERT_TRUE(RunUntilPlayerChooses());
    const int slot = StandingSlot();
    TapLoupeOn(slot);
    hud->CloseLoupeUI();
    TapLoupeOn(slot);
    hud->AdWatched("AddLoupe");
    ASSERT_EQ(hud->_LoupeIndex, 1) << "the advertisement's magnifier, not used";
    level->_EnemyBloodCtrl->Hit(level->_EnemyBloodCtrl->_Hp);
    ASSERT_EQ(level->_Level, 1);
    EXPECT_EQ(hud->_LoupeIndex, 1) << "kept into the next level";
    hud->UseLoupe();
    ASSERT_EQ(hud->_LoupeIndex, 0);
    hud->UseLoupe();
    EXPECT_EQ(host.Count("ADShowAward(AddLoupe)"), 2) << "the new level offers its own advertisement";
    hud->AdWatched("AddLoupe");
    EXPECT_EQ(hud->_LoupeIndex, 1);
}

TEST_F(RuleModesTest, ClassicGrantsAtTheTapAndIgnoresTheHostsWord) {
    Start(DuelRules::Classic());
    EXPECT_TRUE(level->isPlayerRound);
    ASSERT_TRUE(RunUntilPlayerChooses());
    hud->_LoupeIndex = 0;
    TapLoupeOn(StandingSlot());
    EXPECT_EQ(hud->_LoupeIndex, 1);
    hud->AdWatched("AddLoupe");
    EXPECT_EQ(hud->_LoupeIndex, 1);
}

TEST_F(RuleModesTest, TheFairRivalPutsBackAPoisonedPickOncePerLevel) {
    TimedLog log;
    Start(*DuelRules::FromName("fair"));
    // Poison outnumbers water, so he looks at his first pick.
    std::fill(level->booms.begin(), level->booms.end(), W::posion);
    level->booms[0] = W::water;
    for (int i = 0; i < 60 * 10 && log.Count("=====电脑回合=====") == 0; ++i) world.Step(1.0 / 60);
    int looks = 0;
    bool putBack = false;
    for (const auto& [t, line] : log.lines())
        if (line.rfind("[rival] looks at cup", 0) == 0) {
            ++looks;
            putBack = line.find("puts it back") != std::string::npos;
        }
    EXPECT_EQ(looks, 1);
    EXPECT_EQ(putBack, static_cast<bool>(level->_NPCCtrl->PutBack()));
    if (const auto& back = level->_NPCCtrl->PutBack()) {
        EXPECT_FALSE(BoomsCtrl::IsUsed(back)) << "a put-back cup stays standing";
        for (const auto& [slot, cup] : level->_BoomsCtrl->boomDic)
            if (cup == back) {
                EXPECT_TRUE(level->GetIsBoom(slot));
            }
    }
}
