/*
 * Checks how the two kinds of singleton are found, replaced and renewed. Component singletons are
 * looked up among the world's objects and created on demand, while BaseManager types are plain
 * objects built once for each world. The tests therefore end worlds or reload scenes and compare
 * what the accessors return before and after.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/duel/LevelMgr.h"
#include "game/frame/BaseManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/UiManager.h"

using engine::GameObject;

namespace {

struct Counted : BaseManager<Counted> {
    // The counter is static and survives every world, so tests compare it with an earlier reading
    // and not with a fixed number.
    static inline int constructed = 0;
    Counted() { ++constructed; }
};

}  // namespace

TEST(MonoSingleton, MakesAnObjectWhenNoneExistsAndReusesIt) {
    engine::World world;
    UiManager* first = UiManager::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "Singleton of UiManager");
    EXPECT_EQ(UiManager::instance(), first);
    EXPECT_EQ(GameObject::Find("Singleton of UiManager"), &first->gameObject());
}

TEST(MonoSingleton, TheLaterOfTwoRegisteringComponentsWins) {
    engine::World world;
    GameObject& a = GameObject::Create("a");
    auto& first = a.AddComponent<UiManager>();
    GameObject& b = GameObject::Create("b");
    auto& second = b.AddComponent<UiManager>();
    // Both components register themselves when added, and the later registration replaces the
    // earlier.
    EXPECT_EQ(UiManager::instance(), &second);
    EXPECT_TRUE(first.isActiveAndEnabled()) << "the earlier one is left alone";
}

TEST(MonoSingleton, AReloadedSceneYieldsItsOwnLevelController) {
    engine::World world;
    engine::SceneManager::Register("SingletonTestScene",
                                   [](engine::Scene&) { GameObject::Create("Level").AddComponent<LevelMgr>(); });
    world.scenes().LoadSceneNow("SingletonTestScene");
    // A Ref turns empty once its object is destroyed, which the check after the reload relies on;
    // a raw pointer would dangle.
    engine::Ref<LevelMgr> before = LevelMgr::instance();
    ASSERT_TRUE(before);
    EXPECT_EQ(before->gameObject().name(), "Level") << "found in the scene, not made anew";
    // Unlike LoadSceneNow, this load waits for the end of the frame, so the step must come before
    // the checks.
    world.scenes().LoadScene("SingletonTestScene");
    world.Step(1.0 / 60);
    EXPECT_FALSE(before) << "the old scene's controller is gone";
    LevelMgr* after = LevelMgr::instance();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->gameObject().name(), "Level");
    EXPECT_EQ(after->gameObject().scene(), world.scenes().activeScene());
    EXPECT_EQ(GameObject::Find("Singleton of LevelMgr"), nullptr) << "the new scene's controller was found";
}

TEST(BaseManager, ConstructsOncePerRun) {
    const int before = Counted::constructed;
    {
        engine::World world;
        Counted& a = Counted::GetInstance();
        Counted& b = Counted::GetInstance();
        EXPECT_EQ(&a, &b);
        EXPECT_EQ(Counted::constructed, before + 1);
    }
    // The first world has ended, so this access constructs again: before + 2.
    engine::World next;
    Counted::GetInstance();
    EXPECT_EQ(Counted::constructed, before + 2) << "a new run (world) starts with a new manager";
}
