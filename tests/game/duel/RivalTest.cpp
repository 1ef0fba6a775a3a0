#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/Text.h"
#include "game/duel/BalanceModel.h"
#include "game/duel/DuelRules.h"
#include "game/duel/LevelMgr.h"
#include "game/duel/RulesTable.h"
#include "game/modes/ModeMenu.h"
#include "game/modes/PlayOptions.h"
#include "game/screens/LanguageManager.h"
#include "support/GameFixture.h"

using P = BalanceModel::Policy;
using W = LevelMgr::WaterType;

// Each rival's figures from the exact model, in the band his character was made for: the
// cautious one, with two looks, is the hardest; the gambler, who never looks, the easiest.
namespace {
DuelRules FairWith(const std::string& rival) { return *DuelRules::FromName("fair")->WithRival(rival); }
}  // namespace

TEST(Rivals, EachRivalsChancesInHisBand) {
    struct Band {
        const char* rival;
        double carefulLo, carefulHi, randomLo, randomHi;
    };
    const Band bands[] = {
        {"steady", 0.45, 0.62, 0.08, 0.13},
        {"cautious", 0.25, 0.40, 0.02, 0.05},
        {"gambler", 0.55, 0.68, 0.11, 0.17},
    };
    ASSERT_EQ(std::size(bands), RulesTable::Rivals().size()) << "a new rival needs his band here";
    for (const Band& b : bands) {
        SCOPED_TRACE(b.rival);
        ASSERT_TRUE(RulesTable::FindRival(b.rival));
        const DuelRules rules = FairWith(b.rival);
        const double careful = BalanceModel(rules, P::Perfect).WinRate();
        const double random = BalanceModel(rules, P::Random).WinRate();
        EXPECT_GE(careful, b.carefulLo);
        EXPECT_LE(careful, b.carefulHi);
        EXPECT_GE(random, b.randomLo);
        EXPECT_LE(random, b.randomHi);
    }
    const auto careful = [](const char* r) { return BalanceModel(FairWith(r), P::Perfect).WinRate(); };
    EXPECT_LT(careful("cautious"), careful("steady")) << "two looks make the harder rival";
    EXPECT_LT(careful("steady"), careful("gambler")) << "one who never looks is the easiest";
    EXPECT_EQ(DuelRules::FromName("fair")->rival.name, RulesTable::Rivals().front().name)
        << "today's Fair duel rival is the first and the default";
    EXPECT_FALSE(DuelRules::FromName("fair")->WithRival("nobody"));
    EXPECT_FALSE(DuelRules::Classic().WithRival("gambler")) << "Classic has no rival to choose";
}

// What the menu offers beside each rival is the model's figure, rounded.
TEST(Rivals, TheMenuShowsTheModelsChances) {
    LanguageManager::mLanguage = Language::English;
    DuelRules::SetCurrent(*DuelRules::FromName("fair"));
    for (const DuelRules::Rival& p : RulesTable::Rivals()) {
        SCOPED_TRACE(p.name);
        const DuelRules rules = FairWith(p.name);
        const long careful = std::lround(100 * BalanceModel(rules, P::Perfect).WinRate());
        const long random = std::lround(100 * BalanceModel(rules, P::Random).WinRate());
        EXPECT_EQ(ModeMenu::RivalOdds(p.name), fmt::format("Careful player wins {}% · random {}%", careful, random));
    }
    LanguageManager::mLanguage = Language::Chinese;
    DuelRules::SetCurrent(DuelRules::Classic());
}

TEST(Rivals, HesitationFollowsTheStandingMixOnly) {
    DuelRules::Rival r;
    r.hesitation = 2.f;
    EXPECT_FLOAT_EQ(r.HesitationFor(1, 2), 2.f * 2 / 3);
    EXPECT_FLOAT_EQ(r.HesitationFor(0, 1), 2.f);
    EXPECT_FLOAT_EQ(r.HesitationFor(3, 0), 0.f);
    EXPECT_FLOAT_EQ(r.HesitationFor(0, 0), 0.f);
    r.hesitation = 0.f;
    EXPECT_FLOAT_EQ(r.HesitationFor(1, 2), 0.f) << "a rival who never hesitates";
}

namespace {

class RivalMenuTest : public GameFixture {};

// The menu offers the rivals only in Fair duel; a tap turns to the next, and the choice is
// what the next duel plays with.
TEST_F(RivalMenuTest, TheRivalButtonTurnsThroughTheRivals) {
    RecordingHost menuHost;
    engine::GameObject* menu = BootToMenu(menuHost);
    ASSERT_NE(menu, nullptr);
    auto find = [&](const char* path) {
        engine::Transform* t = menu->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    };
    ASSERT_TRUE(Tap(find("ModeCard/ClassicBtn")));
    Run(0.1);
    EXPECT_FALSE(find("ModeCard/RivalBtn")->activeInHierarchy()) << "Classic has no rival to choose";
    ASSERT_TRUE(Tap(find("ModeCard/FairBtn")));
    Run(0.1);
    ASSERT_TRUE(find("ModeCard/RivalBtn")->activeInHierarchy());
    const auto& all = RulesTable::Rivals();
    for (size_t i = 0; i <= all.size(); ++i) {
        const DuelRules::Rival& p = all[i % all.size()];
        SCOPED_TRACE(p.name);
        EXPECT_EQ(PlayOptions::Rival(), p.name);
        EXPECT_EQ(DuelRules::Current().rival.name, p.name);
        EXPECT_EQ(DuelRules::Current().rival.loupesPerLevel, p.loupesPerLevel);
        const std::string info = find("ModeCard/RivalInfo")->GetComponent<engine::Text>()->text();
        EXPECT_NE(info.find(p.zh), std::string::npos) << info;
        EXPECT_NE(info.find(ModeMenu::RivalOdds(p.name)), std::string::npos) << info;
        ASSERT_TRUE(Tap(find("ModeCard/RivalBtn")));
        Run(0.1);
    }
}

// His tell is honest: the cautious rival's pause is the one his odds give from the mix
// he can count, however the poison lies in the hidden slots.
class RivalTellTest : public GameFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(RivalTellTest, HesitatesByTheMixNotByTheContents) {
    TimedLog log;
    Begin("Game");
    LevelMgr* level = LevelMgr::instance();
    level->SetRules(FairWith("cautious"));
    ASSERT_TRUE(Tap("StartBtn"));
    // The rival opens the level; the rack in play is set to this test's arrangement.
    const std::string rack = GetParam();
    level->booms.assign(level->booms.size(), W::posion);
    int poison = 0;
    for (size_t i = 0; i < level->booms.size(); ++i) {
        const bool p = rack[i % rack.size()] == 'P';
        level->booms[i] = p ? W::posion : W::water;
        poison += p;
    }
    const int standing = static_cast<int>(level->booms.size());
    for (int i = 0; i < 60 * 10 && log.Count("=====电脑回合=====") == 0; ++i) world.Step(1.0 / 60);
    const std::string want = fmt::format("[rival] hesitates {:.1f} s: {} of {} standing may be poison",
                                         2.0 * poison / standing, poison, standing);
    EXPECT_EQ(log.Count(want), 1) << "expected: " << want;
}

INSTANTIATE_TEST_SUITE_P(Arrangements, RivalTellTest, ::testing::Values("WPP", "PWP", "PPW", "WWP", "PWW"));

}  // namespace
