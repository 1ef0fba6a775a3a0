#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/Prefs.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/data/PlayerData.h"
#include "game/frame/GameManager.h"

// A fresh world with an in-memory preference store, a fixed clock and no task table;
// the class-wide settings the record reads are put back after each test.
class PlayerDataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        world.SetPrefs(&store);
        savedClock = PlayerData::clock;
        savedConfig = PlayerData::taskConfig;
        PlayerData::taskConfig = nullptr;
        savedDebugLog = GameManager::isDbugLog;
        savedIsSave = PlayerData::isSave;
        GameManager::isDbugLog = true;
        SetNow(DateTime(2024, 3, 1, 10, 5, 9));
    }

    void TearDown() override {
        PlayerData::clock = savedClock;
        PlayerData::taskConfig = savedConfig;
        GameManager::isDbugLog = savedDebugLog;
        PlayerData::isSave = savedIsSave;
    }

    void SetNow(DateTime now) {
        this->now = now;
        PlayerData::clock = [this] { return this->now; };
    }

    engine::World world;
    engine::PrefsStore store;
    engine::LogCapture log;
    DateTime now;

private:
    std::function<DateTime()> savedClock;
    const std::vector<TaskInfoCfg>* savedConfig = nullptr;
    bool savedDebugLog = true;
    bool savedIsSave = false;
};
