#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/data/PlayerData.h"
#include "game/frame/GameManager.h"
#include "support/GameFixture.h"

namespace {

using HostMessageReach = GameFixture;

// A host answer aimed at an operation the host interface does not name once erased the
// player's record. Now it is refused with one line and the record stays.
TEST_F(HostMessageReach, AnOperationTheHostDoesNotNameIsRefused) {
    Begin("Boot");
    Run(2.2);
    GameManager::instance()->playerData->Save();
    ASSERT_TRUE(prefs.HasKey("PlayerData"));
    engine::LogCapture log;
    world.PostMessage("GameManager", "CleraPlayerData", "");
    Run(0.1);
    EXPECT_TRUE(prefs.HasKey("PlayerData")) << "the record must not be erased";
    EXPECT_TRUE(PlayerData::isSave) << "saving stays on";
    EXPECT_TRUE(log.ContainsSubstring("refused"));
    EXPECT_TRUE(log.ContainsSubstring("CleraPlayerData"));
}

}  // namespace
