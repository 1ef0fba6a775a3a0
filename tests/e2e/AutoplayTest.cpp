#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/AutoplayBot.h"
#include "content/Startup.h"
#include "engine/assets/Prefs.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQuery.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/duel/BoomsCtrl.h"
#include "game/duel/DuelPace.h"
#include "game/duel/GameUI.h"
#include "game/duel/LevelMgr.h"
#include "game/frame/UiManager.h"
#include "game/modes/DailyChallenge.h"
#include "game/modes/PlayOptions.h"
#include "support/GameFixture.h"

namespace {

class AutoplayTest : public GameFixture, public ::testing::WithParamInterface<uint64_t> {
protected:
    // What a stuck game looks like: its last lines and what is on screen.
    void DumpState(const TimedLog& log) {
        const auto& lines = log.lines();
        int shown = 0;
        for (size_t i = lines.size(); i-- > 0 && shown < 30;)
            if (lines[i].second != "ADCountDown") {
                ++shown;
                std::printf("%9.3f %s\n", lines[i].first, lines[i].second.c_str());
            }
        std::printf("scene %s, time scale %.2f\n", world.scenes().activeScene()->name().c_str(),
                    engine::Time::timeScale());
        for (auto& p : UiManager::instance()->UiObj)
            if (p) std::printf("open panel %s\n", p->name().c_str());
    }
};

}  // namespace

// The bot plays whole games through the real controls, from the loading screen back to
// the menu; every seed must end, won or lost, with the menu up again.
TEST_P(AutoplayTest, AWholeGameEndsBackAtTheMenu) {
    engine::Random::InitState(GetParam());
    TimedLog log;
    Begin("Boot");
    content::AutoplayBot& bot = content::AutoplayBot::Spawn();
    // An hour of game time is far more than any game takes.
    int strayDuels = 0;
    for (int frame = 0; frame < 60 * 60 * 60 && !world.quitRequested; ++frame) {
        world.Step(1.0 / 60);
        // Outside the duel scene the bot must not call a duel into being.
        if (frame % 15 == 0 && world.scenes().activeScene()->name() != "Game")
            strayDuels += engine::FindObjectOfType<LevelMgr>() != nullptr ? 1 : 0;
    }
    if (!world.quitRequested) DumpState(log);
    EXPECT_EQ(strayDuels, 0) << "a level controller existed outside the scene \"Game\"";
    ASSERT_TRUE(world.quitRequested) << "the game did not end";
    EXPECT_TRUE(bot.won != bot.lost) << "won " << bot.won << " lost " << bot.lost;
    EXPECT_NE(UiManager::instance()->GetUiByName("MainUI"), nullptr) << "the run ends at the menu";
    if (bot.won) {
        EXPECT_EQ(bot.levelsWon, 2) << "a won game passes two level-won screens";
    } else {
        EXPECT_EQ(log.Count("游戏失败"), 1);
    }
    EXPECT_GE(log.Count("=====玩家回合====="), 1);
}

// What the bot believes about a standing cup is what the cup holds: the reveal popup
// stays up after the turn moves on, and must not be read for the next cup chosen.
TEST_P(AutoplayTest, WhatTheBotKnowsIsTrue) {
    engine::Random::InitState(GetParam());
    Begin("Boot");
    content::AutoplayBot& bot = content::AutoplayBot::Spawn();
    int checked = 0;
    for (int frame = 0; frame < 60 * 60 * 60 && !world.quitRequested; ++frame) {
        world.Step(1.0 / 60);
        if (frame % 6 != 0 || world.scenes().activeScene()->name() != "Game") continue;
        for (const auto& [slot, poison] : bot.Known()) {
            ++checked;
            ASSERT_EQ(LevelMgr::instance()->GetIsBoom(slot), poison) << "slot " << slot << " at frame " << frame;
        }
    }
    EXPECT_GT(checked, 0) << "the bot never knew a cup";
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayTest, ::testing::Values(1u, 2u, 3u, 4u, 5u));

namespace {

// A whole game's world of its own: the shipped assets, a store and a recording host,
// with the game's services installed before the world is made.
struct ServicesInstalled {
    ServicesInstalled() { content::Startup::InstallServices(false, false); }
};
struct OwnWorld : ServicesInstalled {
    OwnWorld() {
        engine::ResourceStore::Of(world).SetRoot(LASTSIP_ASSETS_DIR);
        world.SetPrefs(&prefs);
        world.SetHost(&host);
    }
    engine::World world;
    engine::PrefsStore prefs;
    RecordingHost host;
};

class DailyWholeGameTest : public ::testing::Test {
protected:
    ~DailyWholeGameTest() override { DailyChallenge::Leave(); }
    // Every rack of a whole daily game the bot plays on `seed`, by level, in play order;
    // each game in a world and a preference store of its own.
    std::map<int, std::vector<std::vector<LevelMgr::WaterType>>> RacksOfAGame(uint64_t seed) {
        OwnWorld own;
        engine::World& world = own.world;
        engine::PrefsStore& prefs = own.prefs;
        // Fair duel: his looks and redraws make the rival's draws vary from game to game.
        prefs.SetString(PlayOptions::kRulesKey, "fair");
        engine::Random::InitState(seed);
        DailyChallenge::Arm("2026-12-24", true);
        bool rolled = false;
        const int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view line) {
            if (line == "=====水杯随机生成完成=====") rolled = true;
        });
        std::map<int, std::vector<std::vector<LevelMgr::WaterType>>> racks;
        EXPECT_TRUE(content::Startup::Begin(world, "Boot"));
        content::AutoplayBot::Spawn();
        for (int frame = 0; frame < 60 * 60 * 60 && !world.quitRequested; ++frame) {
            world.Step(1.0 / 60);
            // Read once the roll is over, shuffles and all.
            if (std::exchange(rolled, false))
                racks[LevelMgr::instance()->_Level].push_back(LevelMgr::instance()->booms);
        }
        engine::Log::RemoveSink(sink);
        EXPECT_TRUE(world.quitRequested) << "seed " << seed << ": the game did not end";
        return racks;
    }
};

}  // namespace

// The day's racks come from the date alone: whole games with other rival and bot draws
// meet the same racks, level by level, as far as both get.
TEST_F(DailyWholeGameTest, WholeGamesOnOtherSeedsMeetTheSameRacks) {
    const auto first = RacksOfAGame(1);
    int compared = 0;
    bool otherCourse = false;
    for (const uint64_t seed : {2u, 3u, 4u}) {
        const auto other = RacksOfAGame(seed);
        otherCourse = otherCourse || other != first;
        for (const auto& [lvl, racks] : other) {
            const auto it = first.find(lvl);
            if (it == first.end()) continue;
            const size_t common = std::min(racks.size(), it->second.size());
            for (size_t i = 0; i < common; ++i, ++compared)
                EXPECT_EQ(racks[i], it->second[i]) << "seed " << seed << ", level " << lvl + 1 << ", rack " << i + 1;
        }
    }
    EXPECT_GE(compared, 6) << "too few racks in common to tell";
    EXPECT_TRUE(otherCourse) << "the seeds played the same game: nothing was tried";
}

namespace {

// The duel's timeline under one setting of quick turns: the game clock of each turn, roll
// and judgment over the first `seconds` of a Fair game, the player drinking the first cup
// offered the moment the buttons show. Each run in a world of its own, on the same seed.
std::vector<std::pair<std::string, double>> DuelTimeline(bool quick, double seconds) {
    OwnWorld own;
    engine::World& world = own.world;
    engine::PrefsStore& prefs = own.prefs;
    prefs.SetString(PlayOptions::kRulesKey, "fair");
    prefs.SetInt(PlayOptions::kQuickTurnsKey, quick ? 1 : 0);
    engine::Random::InitState(5);
    std::vector<std::pair<std::string, double>> timeline;
    const int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view line) {
        for (const char* event : {"=====玩家回合=====", "=====电脑回合=====", "=====水杯随机生成完成=====",
                                  "<color=red>水杯有毒</color>", "<color=green>水杯没毒</color>"})
            if (line == event) timeline.emplace_back(event, engine::Time::time());
    });
    EXPECT_TRUE(content::Startup::Begin(world, "Game"));
    LevelMgr::instance()->StartGame();
    const double step = 1.0 / 240;
    for (double t = 0; t < seconds; t += step) {
        // Asked each step: a game that ends leaves the scene and its controller with it.
        LevelMgr* level = LevelMgr::instance();
        if (!level) break;
        if (level->PlayerMayChoose()) {
            for (const auto& [slot, cup] : level->_BoomsCtrl->boomDic)
                if (!BoomsCtrl::IsUsed(cup)) {
                    level->_GameUI->UseBoom(slot);
                    level->_GameUI->DrinkWater();
                    break;
                }
        }
        world.Step(step);
    }
    engine::Log::RemoveSink(sink);
    DuelPace::SetQuick(false);
    return timeline;
}

}  // namespace

// Quick turns halve every wait of the duel: each turn, roll and judgment of a quick game
// comes at half the time of the same moment in a game at the normal pace. The two games
// agree until a shake (whose random kicks are drawn per frame) sets them apart; every
// kind of moment must come before that.
TEST(QuickTurns, EveryMomentOfTheDuelComesAtHalfTheTime) {
    const auto normal = DuelTimeline(false, 90.0);
    const auto quick = DuelTimeline(true, 45.0);
    ASSERT_FALSE(normal.empty());
    ASSERT_FALSE(quick.empty());
    // From the first roll on; the game clock moves in whole frames.
    const double t0 = normal[0].second, q0 = quick[0].second;
    std::set<std::string> kinds;
    size_t i = 0;
    for (; i < std::min(normal.size(), quick.size()) && quick[i].first == normal[i].first; ++i) {
        kinds.insert(normal[i].first);
        const double expected = (normal[i].second - t0) / 2, got = quick[i].second - q0;
        EXPECT_LE(std::abs(got - expected), 2.0 / 60)
            << "moment " << i << " (" << normal[i].first << "): " << got << " s, not " << expected;
    }
    EXPECT_GE(i, 10u) << "too few moments before the games went apart";
    EXPECT_EQ(kinds.size(), 5u) << "a turn of each side, a roll and both judgments";
}

namespace {

// How a run began, and what the bot must make of it.
struct StartCase {
    const char* name;
    const char* scene;
    const char* panel;  // opened over the first scene, as --panel does
    bool ends;          // a whole game and back at the menu; else it gives up
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class AutoplayStart : public GameFixture, public ::testing::WithParamInterface<StartCase> {};

// The menu scene once came up with its room and no menu, and a panel that stops the clock
// under the loading screen stopped the bot: both ran for ever.
TEST_P(AutoplayStart, EndsOrGivesUpWithACode) {
    const StartCase& c = GetParam();
    engine::Random::InitState(3);
    engine::LogCapture log;
    Begin(c.scene);
    if (std::string(c.scene) == "Main") {
        EXPECT_NE(UiManager::instance()->GetUiByName("MainUI"), nullptr) << "the menu is up";
    }
    if (*c.panel) {
        ASSERT_NE(UiManager::instance()->CreatUi(c.panel), nullptr);
    }
    content::AutoplayBot& bot = content::AutoplayBot::Spawn();
    for (int frame = 0; frame < 60 * 60 * 60 && !world.quitRequested; ++frame) world.Step(1.0 / 60);
    ASSERT_TRUE(world.quitRequested) << "the run never ended";
    if (c.ends) {
        EXPECT_TRUE(bot.won || bot.lost);
        EXPECT_EQ(world.exitCode, 0);
    } else {
        EXPECT_EQ(world.exitCode, content::AutoplayBot::kStuckExitCode);
        EXPECT_TRUE(log.ContainsSubstring("[autoplay] gave up")) << "one line says why";
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, AutoplayStart,
                         ::testing::Values(StartCase{"Menu", "Main", "", true},
                                           StartCase{"SettingsOverTheDuel", "Game", "SettingUI", true},
                                           StartCase{"SettingsUnderTheLoadingScreen", "Boot", "SettingUI", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
