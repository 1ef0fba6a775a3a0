/*
 * Exercises the object pool by handing out copies of one template, recycling them into a queue and
 * asking again, with destroyed objects mixed in at different points. Many cases read an entry's
 * listUsed (handed out) and queueUnused (waiting) directly, so they pin the pool's bookkeeping as
 * well as what GetObj returns. Where an object must really be gone, the order is Destroy, then
 * world.Step, then the pool call. The last two cases turn to the prefab table behind the loading,
 * where failed loads are remembered too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/ResourceStore.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/frame/ObjPool.h"
#include "game/frame/ResourcesLoad.h"

using engine::GameObject;

namespace {

// The pool is reached through instance(), yet the cases assert exact list sizes, so they rely on
// no entry for Pool/Box being left over from the case before.
class ObjPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResourceStore::RegisterTemplate("Pool/Box",
                                                [](GameObject& root) { GameObject::Create("Lid", &root.transform()); });
        engine::Log::SetStderr(false);
    }
    void TearDown() override { engine::Log::SetStderr(true); }

    ObjPool& pool() { return ObjPool::instance(); }
    // Must stay above the two parents: members are built in declaration order, so the world exists
    // before GameObject::Create runs and is torn down after the references.
    engine::World world;
    GameObject& parentA = GameObject::Create("A");
    GameObject& parentB = GameObject::Create("B");
};

}  // namespace

TEST_F(ObjPoolTest, RecycledObjectsComeBackFirstInFirstOutSwitchedOnUnderTheNewParent) {
    GameObject* first = pool().GetObj("Pool/Box", &parentA.transform(), true);
    GameObject* second = pool().GetObj("Pool/Box", &parentA.transform(), true);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first, second) << "an empty queue makes a new copy each time";
    EXPECT_EQ(first->name(), "Box(Clone)");
    // Recycled in the reverse of the hand-out order, so getting second back first proves that the
    // queue order decides, not the order of creation.
    pool().Recycle("Pool/Box", second);
    pool().Recycle("Pool/Box", first);
    // The repeat must leave the queue at two entries; a second entry for first would later hand
    // the same object to two owners.
    pool().Recycle("Pool/Box", first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(pool().GetPoolItem("Pool/Box")->queueUnused.size(), 2u) << "recycling twice queues once";
    GameObject* again = pool().GetObj("Pool/Box", &parentB.transform(), true);
    EXPECT_EQ(again, second);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform().parent(), &parentB.transform());
    EXPECT_EQ(pool().GetObj("Pool/Box", &parentB.transform(), true), first);
}

TEST_F(ObjPoolTest, DestroyedObjectsAreSkippedAndSwept) {
    GameObject* a = pool().GetObj("Pool/Box", &parentA.transform(), true);
    GameObject* b = pool().GetObj("Pool/Box", &parentA.transform(), true);
    pool().Recycle("Pool/Box", a);
    pool().Recycle("Pool/Box", b);
    // a sits at the front of the queue, so the next GetObj meets the dead entry first and has to
    // pass over it to reach b.
    engine::Destroy(a);
    world.Step(1.0 / 60);
    EXPECT_EQ(pool().GetObj("Pool/Box", &parentA.transform(), true), b) << "a destroyed queued object is dropped";

    // Held as a Ref because the object is gone after the step, when a raw pointer would dangle
    // before it reached Recycle.
    engine::Ref<GameObject> c = pool().GetObj("Pool/Box", &parentA.transform(), true);
    engine::Destroy(c.Get());
    world.Step(1.0 / 60);
    // Recycling a dead object still takes it off listUsed, but must not put it in the queue, where
    // it would be handed out later.
    pool().Recycle("Pool/Box", c);
    EXPECT_TRUE(pool().GetPoolItem("Pool/Box")->listUsed.size() == 1u) << "only b is still handed out";
    EXPECT_TRUE(pool().GetPoolItem("Pool/Box")->queueUnused.empty()) << "a destroyed object is not queued";
}

TEST_F(ObjPoolTest, TheHandedOutListIsSweptOnlyWhenItReachesItsLimit) {
    std::vector<GameObject*> handed;
    for (size_t i = 0; i < ObjPool::kSweepAt; ++i)
        handed.push_back(pool().GetObj("Pool/Box", &parentA.transform(), true));
    // Destroys the objects at indices 0, 3, ... 27, which needs kSweepAt to be at least 28.
    for (int i = 0; i < 10; ++i) engine::Destroy(handed[static_cast<size_t>(i) * 3]);
    world.Step(1.0 / 60);
    EXPECT_EQ(pool().GetPoolItem("Pool/Box")->listUsed.size(), ObjPool::kSweepAt) << "no sweep before the limit";
    // This call finds the list at its limit, sweeps out the ten dead and then adds its own object,
    // hence kSweepAt - 10 + 1.
    pool().GetObj("Pool/Box", &parentA.transform(), true);
    EXPECT_EQ(pool().GetPoolItem("Pool/Box")->listUsed.size(), ObjPool::kSweepAt - 10 + 1);
}

// The sweep drops exactly the dead (those destroyed this frame too) and keeps the living
// in hand-out order, by path and by template alike.
TEST_F(ObjPoolTest, TheSweepKeepsExactlyTheLivingInOrder) {
    GameObject* prefab = engine::Resources::Load<GameObject>("Pool/Box");
    ASSERT_NE(prefab, nullptr);
    // The path form files its objects under the path and the template form under the prefab's
    // name. The keys differ, so each form fills an entry of its own from empty up to the limit.
    const struct {
        const char* form;
        std::function<GameObject*()> get;
        std::string key;
    } forms[] = {
        {"by path", [&] { return pool().GetObj("Pool/Box", &parentA.transform(), true); }, "Pool/Box"},
        {"by template", [&] { return pool().GetObj(prefab, &parentA.transform(), true); }, prefab->name()},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.form);
        std::vector<engine::Ref<GameObject>> handed;
        for (size_t i = 0; i < ObjPool::kSweepAt; ++i) handed.emplace_back(f.get());
        for (size_t i = 0; i < handed.size(); i += 4) engine::Destroy(handed[i].Get());
        world.Step(1.0 / 60);
        // Index 1 is not a multiple of 4, so it is still alive after the step above. With no step
        // before the next request, the sweep must recognise an object whose destruction is only
        // pending.
        engine::Destroy(handed[1].Get());  // requested, not gone yet
        GameObject* last = f.get();
        std::vector<GameObject*> expected;
        for (size_t i = 0; i < handed.size(); ++i)
            if (i % 4 != 0 && i != 1) expected.push_back(handed[i].Get());
        expected.push_back(last);
        std::vector<GameObject*> kept;
        for (const auto& r : pool().GetPoolItem(f.key)->listUsed) kept.push_back(r.Get());
        EXPECT_EQ(kept, expected);
        // Lets the pending destruction of handed[1] finish before the next form starts.
        world.Step(1.0 / 60);
    }
}

TEST_F(ObjPoolTest, RecycleTypeAllQueuesTheLivingInHandOutOrder) {
    GameObject* a = pool().GetObj("Pool/Box", &parentA.transform(), true);
    GameObject* b = pool().GetObj("Pool/Box", &parentA.transform(), true);
    GameObject* c = pool().GetObj("Pool/Box", &parentA.transform(), true);
    engine::Destroy(b);
    world.Step(1.0 / 60);
    pool().RecycleTypeAll("Pool/Box");
    PoolItem* item = pool().GetPoolItem("Pool/Box");
    EXPECT_TRUE(item->listUsed.empty());
    ASSERT_EQ(item->queueUnused.size(), 2u);
    EXPECT_EQ(item->queueUnused[0].Get(), a);
    EXPECT_EQ(item->queueUnused[1].Get(), c);
}

TEST_F(ObjPoolTest, TemplateFormKeepsReusedObjectsSwitchedOff) {
    GameObject* tmpl = engine::Resources::Load<GameObject>("Pool/Box");
    GameObject* a = pool().GetObj(tmpl, &parentA.transform(), true);
    pool().Recycle(tmpl, a);
    // The object moves to the new parent as in the path form, but here it is not switched on
    // again.
    EXPECT_EQ(pool().GetObj(tmpl, &parentB.transform(), true), a);
    EXPECT_FALSE(a->activeSelf()) << "the template form hands a reused object back as it was queued";
    // The third argument goes in front of the template's name, so the key looked up is Prefab/Box.
    // As no such entry exists, the object keeps its parent.
    pool().Recycle(tmpl, a, "Prefab/");
    EXPECT_EQ(pool().GetPoolItem("Prefab/Box"), nullptr) << "recycling under a key with no entry does nothing";
    EXPECT_TRUE(a->transform().parent() == &parentB.transform());
}

TEST_F(ObjPoolTest, MissingTemplateHandsOutNothingAndIsRememberedAsMissing) {
    engine::LogCapture log;
    EXPECT_EQ(pool().GetObj("Pool/Nothing", &parentA.transform(), true), nullptr);
    EXPECT_TRUE(log.Contains("你想实例化到对象为空。 请检查路径！Pool/Nothing"));
    // count() only asks whether the key exists, so it also finds an entry that holds no prefab.
    EXPECT_TRUE(ResourcesLoad::instance().m_PrefabTable.count("Pool/Nothing")) << "the absent result is remembered";
}

TEST(ResourcesLoad, AnotherKindAtACachedPathIsNothing) {
    engine::World world;
    engine::ResourceStore::RegisterTemplate("Pool/Kind", [](GameObject&) {});
    engine::LogCapture log;
    ASSERT_NE(ResourcesLoad::instance().Load<GameObject>("Pool/Kind", false), nullptr);
    // The path is already cached as a GameObject by the load above, so asking for a TextAsset must
    // give null and a log line, not the wrong type.
    EXPECT_EQ(ResourcesLoad::instance().Load<engine::TextAsset>("Pool/Kind", false), nullptr);
    EXPECT_TRUE(log.Contains("Load ===>Pool/Kind"));
    ResourcesLoad::instance().Load<GameObject>("Pool/Other", true);
    EXPECT_FALSE(ResourcesLoad::instance().m_PrefabTable.count("Pool/Other")) << "true means: do not remember";
}
