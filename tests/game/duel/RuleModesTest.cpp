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
#include "game/duel/SeenCupTags.h"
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
    // With the switch's pass (once a game, for the bandage, the rival opens the rack):
    // 58.4 %, inside the mode's design band of 35-60 % (held below too).
    {"fair", {0.05, 0.15}, {0.579, 0.589}, {0.0, 1.0}},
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

// Fair duel's switch is a pass the model plays: it moves the careful player's odds, and
// the mode stays inside the band it was designed for.
TEST(ModeFiguresTest, FairDuelsPassIsPartOfTheModelAndKeepsTheDesignBand) {
    using P = BalanceModel::Policy;
    auto rules = DuelRules::FromName("fair");
    ASSERT_TRUE(rules.has_value());
    ASSERT_EQ(rules->passesPerGame, 1);
    const double with = BalanceModel(*rules, P::Perfect).WinRate();
    const double random = BalanceModel(*rules, P::Random).WinRate();
    rules->passesPerGame = 0;
    const double without = BalanceModel(*rules, P::Perfect).WinRate();
    EXPECT_GT(with, without + 0.01) << "a careful player uses the pass";
    EXPECT_GE(with, 0.35);
    EXPECT_LE(with, 0.60);
    EXPECT_GE(random, 0.05);
    EXPECT_LE(random, 0.15);
    EXPECT_DOUBLE_EQ(BalanceModel(*rules, P::Random).WinRate(), random) << "a random player never passes";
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

// Fair duel's switch as the model plays it: once a game, on the player's turn before the
// rack's first drink or look, it costs the bandage and the rival opens the rack instead.
TEST_F(RuleModesTest, FairDuelsSwitchMakesTheRivalOpenTheRackOnceAGame) {
    Start(*DuelRules::FromName("fair"));
    // Nobody falls while the racks go by.
    level->_EnemyBloodCtrl->SetBlood(6, false);
    level->_PlayerBloodCtrl->SetBlood(6, false);
    std::fill(level->booms.begin(), level->booms.end(), W::water);
    engine::GameObject* change = Active("Change");
    ASSERT_NE(change, nullptr);
    ASSERT_TRUE(RunUntilPlayerChooses());
    ASSERT_GT(level->_UnlessBoom, 0) << "the rival opened the level";
    ASSERT_TRUE(Tap(change));
    EXPECT_TRUE(level->isPlayerRound) << "too late in this rack: a cup was drunk";
    EXPECT_EQ(hud->_BandageIndex, 1);
    EXPECT_EQ(level->_Moments->_Toast->_Title->text(), "只能在这一轮开喝、开看之前");
    // Water all round, so the racks go by until one the player opens.
    for (int i = 0; i < 12 && level->_UnlessBoom != 0; ++i) {
        std::fill(level->booms.begin(), level->booms.end(), W::water);
        ASSERT_TRUE(Tap(hud->_BoomBtnList[static_cast<size_t>(StandingSlot())].Get()));
        ASSERT_TRUE(Tap(&hud->_LoupeUI->transform().Find("Drink")->gameObject()));
        ASSERT_TRUE(RunUntilPlayerChooses());
    }
    ASSERT_EQ(level->_UnlessBoom, 0) << "a rack the player opens";
    ASSERT_EQ(level->PassesLeft(), 1);
    engine::Text* badge = change->transform().Find("Badge/Count")->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(badge->text(), "1") << "the switch counts the passes";
    ASSERT_TRUE(Tap(change));
    EXPECT_FALSE(level->isPlayerRound) << "the rival opens it";
    EXPECT_FALSE(level->PlayerMayChoose());
    EXPECT_EQ(hud->_BandageIndex, 0) << "paid with the bandage";
    EXPECT_EQ(level->PassesLeft(), 0);
    world.Step(1.0 / 60);
    EXPECT_EQ(badge->text(), "0");
    EXPECT_TRUE(std::none_of(hud->_BoomBtnList.begin(), hud->_BoomBtnList.end(),
                             [](const auto& b) { return b->activeInHierarchy(); }));
    const int judged = level->_UnlessBoom;
    for (int i = 0; i < 60 * 10 && level->_UnlessBoom == judged; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(level->_UnlessBoom, judged + 1) << "he drinks";
    ASSERT_TRUE(RunUntilPlayerChooses());
    ASSERT_TRUE(Tap(change));
    EXPECT_TRUE(level->isPlayerRound) << "once a game";
    EXPECT_EQ(level->_Moments->_Toast->_Title->text(), "这局已经让过对手先喝了");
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

namespace {

// The Fair rival's turns one at a time, on racks of a chosen content, with no player turn
// in between: each rack is rolled, filled and handed to him.
class FairRivalTest : public RuleModesTest {
protected:
    void SetUp() override {
        Begin("Game");
        level = LevelMgr::instance();
        level->SetRules(*DuelRules::FromName("fair"));
    }
    struct Turn {
        int looks = 0;     // lines "[rival] looks at cup"
        int putBack = -1;  // the slot he put back, or -1
        int drunk = -1;    // the slot he drank
        bool wasStanding = false;
    };
    // A rack holding `contents` ('W' water, 'P' poison, in content order) and the rival's
    // turn on it, up to its judgment, with `lvl` as the level while he chooses (any number:
    // a new one hands him a new magnifier).
    Turn RivalTurnOn(const std::string& contents, int lvl) {
        Turn turn;
        level->_Level = 0;
        for (int roll = 0; roll < 50; ++roll) {
            level->RollBoom();
            if (level->booms.size() == contents.size()) break;
            level->isPlayerRound = true;  // a turn that waits for the player, not one of his
            Run(6.5);
        }
        EXPECT_EQ(level->booms.size(), contents.size());
        if (level->booms.size() != contents.size()) return turn;
        for (size_t i = 0; i < contents.size(); ++i) level->booms[i] = contents[i] == 'P' ? W::posion : W::water;
        level->_Level = lvl;
        level->isPlayerRound = false;
        // Pips to spare: no poison ends the level, which would stop the clock.
        level->_EnemyBloodCtrl->SetBlood(9, false);
        const size_t before = log.lines().size();
        const int turns = log.Count("=====电脑回合=====");
        for (int i = 0; i < 60 * 10 && log.Count("=====电脑回合=====") == turns; ++i) world.Step(1.0 / 60);
        turn.drunk = level->DrinkingSlot();
        // He has chosen; the rest of the turn plays at a level of the game.
        level->_Level = 0;
        for (const auto& [slot, cup] : level->_BoomsCtrl->boomDic) {
            if (level->_NPCCtrl->PutBack() && cup == level->_NPCCtrl->PutBack()) turn.putBack = slot;
            if (slot == turn.drunk) turn.wasStanding = true;
        }
        for (size_t i = before; i < log.lines().size(); ++i)
            if (log.lines()[i].second.rfind("[rival] looks at cup", 0) == 0) ++turn.looks;
        const int judged = level->_UnlessBoom;
        for (int i = 0; i < 60 * 10 && level->_UnlessBoom == judged; ++i) world.Step(1.0 / 60);
        Run(6.0);  // the player's turn that follows starts and waits
        return turn;
    }
    TimedLog log;
};

}  // namespace

// He looks only while he has his magnifier, there is water to find and poison outnumbers
// it; one magnifier a level, whatever the racks.
TEST_F(FairRivalTest, HeLooksWhenPoisonOutnumbersWaterOnceALevel) {
    const struct {
        const char* rack;
        int level;
        int looks;
        const char* why;
    } cases[] = {
        {"WWP", 0, 0, "water outnumbers poison"},
        {"WWPP", 0, 0, "as much water as poison"},
        {"PPP", 0, 0, "no water to find"},
        {"WPP", 0, 1, "poison outnumbers water"},
        {"WPPP", 0, 0, "his magnifier of the level is spent"},
        {"WPP", 1, 1, "a new level, a new magnifier"},
        {"WPP", 1, 0, "spent again"},
    };
    for (const auto& c : cases) {
        const Turn turn = RivalTurnOn(c.rack, c.level);
        EXPECT_EQ(turn.looks, c.looks) << c.rack << " at level " << c.level << ": " << c.why;
    }
}

// Poison under his magnifier goes back and he drinks one of the others, never it.
TEST_F(FairRivalTest, APoisonedPickGoesBackAndHeDrinksAnother) {
    int putBack = 0;
    for (int lvl = 0; lvl < 30; ++lvl) {
        const Turn turn = RivalTurnOn("WPP", lvl);
        ASSERT_EQ(turn.looks, 1) << "level " << lvl;
        EXPECT_TRUE(turn.wasStanding) << "level " << lvl << ": he drinks a standing cup";
        if (turn.putBack < 0) continue;
        ++putBack;
        EXPECT_NE(turn.drunk, turn.putBack) << "level " << lvl << ": he drank the cup he put back";
    }
    EXPECT_GT(putBack, 0) << "two picks in three are poison: some must have gone back";
}
