/*
 * Checks that event callbacks run during the trigger, once per registration, and that a requested
 * scene appears only when the world is stepped. Each test builds a world before it reaches a
 * manager, then drives frames by hand with Step.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/frame/EventManager.h"
#include "game/frame/ScenesMgr.h"

TEST(EventManager, RegistrationsRunOncePerRegistrationAndRemoveOneAtATime) {
    engine::World world;
    EventManager& bus = EventManager::GetInstance();
    int calls = 0;
    // The callback adds its payload, so with a payload of 1 the sum counts calls. The cast throws
    // if a trigger passes anything but an int.
    auto f = [&](const std::any& o) { calls += std::any_cast<int>(o); };
    const int t1 = bus.AddEventListener("x", f);
    const int t2 = bus.AddEventListener("x", f);
    bus.EventTrigger("x", 1);
    EXPECT_EQ(calls, 2);
    // Both registrations hold the same callable, so only the returned token tells them apart: one
    // stays, and the sum goes from 2 to 3.
    bus.RemoveEventListener("x", t2);
    bus.EventTrigger("x", 1);
    EXPECT_EQ(calls, 3);
    bus.RemoveEventListener("x", t1);
    bus.EventTrigger("x", 1);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(bus.eventDic.count("x")) << "the emptied entry stays";
    bus.EventTrigger("never", 1);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(bus.eventDic.count("never")) << "triggering a name registers nothing";
    bus.Clear();
    EXPECT_TRUE(bus.eventDic.empty());
}

TEST(ScenesMgr, LoadSceneSwitchesAtTheEndOfTheFrameAndCallsBackAtOnce) {
    engine::World world;
    engine::SceneManager::Register("ScenesMgrTestA", [](engine::Scene&) { engine::GameObject::Create("InA"); });
    int called = 0;
    ScenesMgr::GetInstance().LoadScene("ScenesMgrTestA", [&] { ++called; });
    // The callback has run inside LoadScene while the scene's own objects do not exist yet, so it
    // must not look for them.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(engine::GameObject::Find("InA"), nullptr) << "not before the end of the frame";
    world.Step(1.0 / 60);
    EXPECT_NE(engine::GameObject::Find("InA"), nullptr);
    // Without a callback the load still happens.
    engine::SceneManager::Register("ScenesMgrTestA2", [](engine::Scene&) { engine::GameObject::Create("InA2"); });
    ScenesMgr::GetInstance().LoadScene("ScenesMgrTestA2");
    world.Step(1.0 / 60);
    EXPECT_NE(engine::GameObject::Find("InA2"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("InA"), nullptr);
    EXPECT_EQ(called, 1);
}

TEST(ScenesMgr, BackgroundLoadCallsBackExactlyOnceWhenDone) {
    engine::World world;
    engine::SceneManager::Register("ScenesMgrTestB", [](engine::Scene&) { engine::GameObject::Create("InB"); });
    int called = 0;
    bool sceneWasThere = false;
    ScenesMgr::GetInstance().LoadSceneAsyn("ScenesMgrTestB", [&] {
        ++called;
        // The lookup happens inside the callback because a check after the loop could not show
        // which came first.
        sceneWasThere = engine::GameObject::Find("InB") != nullptr;
    });
    // The loop keeps stepping after the load is done, so a repeated callback would raise the count
    // above 1.
    for (int i = 0; i < 20; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(sceneWasThere) << "the callback comes once the new scene is in place";
}
