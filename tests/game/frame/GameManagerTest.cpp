/*
 * Runs the game manager component in a small world and checks its ticking, its saving on pause and
 * quit, its pooled prefabs and the task table it shares with the player record. The fixture
 * attaches a preferences store and registers the tips template before it adds the component. Tests
 * then move time with Advance or send application notifications, and read the results from the
 * store, the log or the pool.
 */
#include <gtest/gtest.h>

#include "engine/assets/Prefs.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/data/PlayerData.h"
#include "game/frame/GameManager.h"
#include "game/frame/ObjPool.h"

using engine::GameObject;

namespace {

class GameManagerTest : public ::testing::Test {
protected:
    GameManagerTest() {
        engine::Log::SetStderr(false);
        world.SetPrefs(&prefs);
        engine::ResourceStore::RegisterTemplate("Prefab/Tips", [](GameObject&) {});
        GameObject::Create("GameManager").AddComponent<GameManager>();
    }
    ~GameManagerTest() override {
        // The flag is static and outlives the fixture, so a test that leaves it off would silence
        // log lines in later tests.
        GameManager::isDbugLog = true;
        engine::Log::SetStderr(true);
    }
    engine::World world;
    engine::PrefsStore prefs;
};

}  // namespace

TEST_F(GameManagerTest, TicksTenTimesASecondFromItsFirstFrame) {
    world.Advance(1.0);
    const int ticks = GameManager::instance()->TimeNumber;
    // One second holds ten intervals of 0.1 s; a tick at both ends of that second makes eleven, so
    // either count is right.
    EXPECT_TRUE(ticks == 10 || ticks == 11) << ticks;
}

TEST_F(GameManagerTest, PausingAndQuittingSaveTheRecordWithOrWithoutLogLines) {
    for (bool debug : {true, false}) {
        SCOPED_TRACE(debug ? "debug lines on" : "debug lines off");
        GameManager::isDbugLog = debug;
        engine::LogCapture log;
        // The key is removed before each notification so that finding it afterwards proves that
        // this notification saved.
        prefs.DeleteKey("PlayerData");
        engine::Application::NotifyPause(false);
        EXPECT_FALSE(prefs.HasKey("PlayerData")) << "resuming neither logs nor saves";
        engine::Application::NotifyPause(true);
        EXPECT_TRUE(prefs.HasKey("PlayerData"));
        EXPECT_EQ(log.Count("切屏感知"), debug ? 1 : 0);
        prefs.DeleteKey("PlayerData");
        engine::Application::NotifyQuit();
        EXPECT_TRUE(prefs.HasKey("PlayerData"));
        EXPECT_EQ(log.Count("退出感知"), debug ? 1 : 0);
    }
}

TEST_F(GameManagerTest, PooledPrefabsGoBackUnderTheKeyTheirNameGives) {
    GameManager* gm = GameManager::instance();
    GameObject& parent = GameObject::Create("Parent");
    // This sibling takes index 0, so index 1 for the tip shows that it was appended.
    GameObject::Create("Other", &parent.transform());
    GameObject* tip = gm->AddPrefab("Tips", &parent.transform());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->transform().parent(), &parent.transform());
    EXPECT_EQ(tip->transform().GetSiblingIndex(), 1) << "placed last";
    ASSERT_NE(gm->GetPoolItem("Tips"), nullptr);
    // The name is cut at its single "(", so "Tips(Clone)" becomes "Tips" and leads to the pool
    // entry Prefab/Tips.
    gm->DestroyPrefab("Tips(Clone)", tip);
    EXPECT_EQ(gm->GetPoolItem("Tips")->queueUnused.size(), 1u) << "Tips(Clone) goes back under Prefab/Tips";
    // A name with no "(" or more than one is used whole: no such entry, nothing queued.
    GameObject* again = gm->AddPrefab("Tips", &parent.transform());
    gm->DestroyPrefab("Tips(a)(b)", again);
    EXPECT_TRUE(again->activeSelf());
    // The second AddPrefab took the one queued object and the refused return put nothing back,
    // hence 0.
    EXPECT_EQ(gm->GetPoolItem("Tips")->queueUnused.size(), 0u);
}

TEST(GameManagerTaskTable, TheRecordLetsGoOfTheTableWhenTheGameManagerEnds) {
    engine::Log::SetStderr(false);
    {
        // The inner scope ends the world, and the manager with it, before the final check. The
        // record's table pointer is static, so it would otherwise still point at the table that
        // went with the manager.
        engine::World world;
        engine::PrefsStore prefs;
        world.SetPrefs(&prefs);
        engine::ResourceStore::RegisterTemplate("Prefab/Tips", [](GameObject&) {});
        GameObject::Create("GameManager").AddComponent<GameManager>();
        world.Advance(0.1);
        ASSERT_NE(PlayerData::taskConfig, nullptr) << "the game manager hands the record its table";
    }
    EXPECT_EQ(PlayerData::taskConfig, nullptr) << "a table that no longer exists";
    GameManager::isDbugLog = true;
    engine::Log::SetStderr(true);
}
