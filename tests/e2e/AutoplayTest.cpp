#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "content/AutoplayBot.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQuery.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/duel/GameUI.h"
#include "game/duel/LevelMgr.h"
#include "game/frame/UiManager.h"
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
