/*
 * Checks what a Ref reports once its target is destroyed, its slot is reused or its scene is
 * replaced. The usual path is to create objects, take Refs to them, call Destroy or load a scene,
 * step one frame and then ask the Refs. The frame step matters because destruction takes effect
 * only at its end. After it a plain reference such as obj may dangle, so destroyed targets are
 * asked about only through their Refs.
 */
#include "CoreTestKit.h"
#include "engine/core/Ref.h"

using engine::GameObject;
using engine::Ref;

namespace coretest {
namespace {

class RefTest : public WorldTest {};

TEST_F(RefTest, DestroyedObjectReadsPresentUntilEndOfFrameThenEmpty) {
    GameObject& obj = GameObject::Create("Doomed");
    auto& rec = obj.AddComponent<Recorder>();
    Ref<GameObject> ref = &obj;
    Ref<Recorder> recRef = &rec;

    engine::Destroy(obj);
    EXPECT_TRUE(ref) << "Destroy is deferred: the object must stay readable for the rest of the frame";
    EXPECT_EQ(ref->name(), "Doomed");

    Frames(1);
    EXPECT_FALSE(ref) << "after the end of the frame a Ref to a destroyed object reads as empty";
    EXPECT_FALSE(recRef) << "the object's components die with it";
}

TEST_F(RefTest, DestroyedComponentLeavesItsObject) {
    GameObject& obj = GameObject::Create("Keeper");
    auto& rec = obj.AddComponent<Recorder>();
    Ref<Recorder> recRef = &rec;
    Ref<GameObject> objRef = &obj;

    engine::Destroy(rec);
    Frames(1);
    EXPECT_FALSE(recRef) << "the destroyed component reads as empty";
    // An ASSERT, because the next line dereferences objRef and needs a live object.
    ASSERT_TRUE(objRef) << "destroying a component must not destroy its object";
    EXPECT_EQ(objRef->GetComponent<Recorder>(), nullptr);
}

TEST_F(RefTest, DestroyingTwiceRunsOnDestroyOnceAndLogsNothing) {
    GameObject& obj = GameObject::Create("Twice");
    obj.AddComponent<Recorder>();
    Ref<GameObject> ref = &obj;

    engine::Destroy(obj);
    engine::Destroy(obj);
    Frames(1);
    engine::Destroy(ref.Get());  // already gone: a null target
    Frames(1);

    // One entry is expected although Destroy was called twice before the frame ended and once more
    // with the null that Get returns for a dead target.
    EXPECT_EQ(Only(journal, "Twice.OnDestroy").size(), 1u);
    EXPECT_TRUE(log.lines().empty()) << LogText();
}

TEST_F(RefTest, DestroyedParentTakesItsChildren) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent.transform());
    GameObject& grandchild = GameObject::Create("Grandchild", &child.transform());
    grandchild.AddComponent<Recorder>();
    Ref<GameObject> childRef = &child;
    Ref<GameObject> grandchildRef = &grandchild;
    // Only the parent is destroyed below, so this Ref, two levels down and on a component, shows
    // that destruction reaches the whole subtree.
    Ref<Recorder> recRef = grandchild.GetComponent<Recorder>();

    engine::Destroy(parent);
    Frames(1);

    EXPECT_FALSE(childRef);
    EXPECT_FALSE(grandchildRef);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(Only(journal, "Grandchild.OnDestroy").size(), 1u) << "descendants get their OnDestroy too";
}

TEST_F(RefTest, StaleRefStaysEmptyWhenItsSlotIsReused) {
    GameObject& first = GameObject::Create("First");
    // The slot number has to be read now, since first no longer refers to a live object after the
    // frame below.
    const uint32_t slot = first.Slot();
    Ref<GameObject> stale = &first;
    engine::Destroy(first);
    Frames(1);

    // The freed slot goes to the next object; keep making objects until one takes it.
    GameObject* reuser = nullptr;
    // Stops at the first object that lands in the old slot. After eight misses reuser stays null
    // and the assertion below ends the test.
    for (int i = 0; i < 8 && !reuser; ++i) {
        GameObject& g = GameObject::Create("Next");
        if (g.Slot() == slot) reuser = &g;
    }
    ASSERT_NE(reuser, nullptr) << "the object table did not reuse the slot, so this test proves nothing";
    EXPECT_FALSE(stale) << "a Ref to a dead object must not see the new object in its old slot";
    // Slot numbers match here, so a comparison by slot alone would wrongly call the two equal.
    EXPECT_FALSE(stale == reuser);
}

TEST_F(RefTest, OnlyObjectsMarkedToSurviveOutliveASingleModeLoad) {
    engine::SceneManager::Register("CoreTest.Other", [](engine::Scene&) {});
    GameObject& keeper = GameObject::Create("Keeper");
    GameObject& keeperChild = GameObject::Create("KeeperChild", &keeper.transform());
    GameObject& local = GameObject::Create("Local");
    // Only the root is marked. KeeperChild gets no call of its own, so its survival has to come
    // from its parent.
    engine::DontDestroyOnLoad(keeper);
    Ref<GameObject> keeperRef = &keeper, keeperChildRef = &keeperChild, localRef = &local;

    // The return value only says the request was accepted; the switch itself happens during the
    // frame stepped next.
    ASSERT_TRUE(world.scenes().LoadScene("CoreTest.Other"));
    Frames(1);

    ASSERT_EQ(world.scenes().activeScene()->name(), "CoreTest.Other");
    EXPECT_TRUE(keeperRef) << "DontDestroyOnLoad objects survive scene loads";
    EXPECT_TRUE(keeperChildRef) << "and so do their children";
    EXPECT_FALSE(localRef) << "objects of the replaced scene are destroyed";
    EXPECT_EQ(GameObject::Find("Keeper"), keeperRef.Get());
}

#ifdef LASTSIP_CHECKED_REFS
using RefDeathTest = RefTest;

// Both ways in (-> and *), on a handle never set and on one whose target died.
TEST_F(RefDeathTest, DereferencingAnEmptyRefStopsNamingItsType) {
    // In this style the death test starts the test program again and reruns this test up to the
    // dying statement, so the setup before each EXPECT_DEATH must work the same a second time.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Ref<engine::Transform> never;
    EXPECT_DEATH((void)never->childCount(), R"(empty Ref<engine::Transform> dereferenced)");

    GameObject& obj = GameObject::Create("Gone");
    Ref<GameObject> gone = &obj;
    engine::Destroy(obj);
    Frames(1);
    EXPECT_DEATH((void)(*gone).name(), R"(empty Ref<engine::GameObject> dereferenced)");
}

TEST_F(RefTest, ALiveRefDereferencesAndAnEmptyOneStillReadsAsAbsent) {
    GameObject& obj = GameObject::Create("Here");
    Ref<GameObject> ref = &obj;
    // Dereferencing and taking the address must give back the very object, not a copy.
    EXPECT_EQ(&*ref, &obj);
    EXPECT_EQ(ref->name(), "Here");
    Ref<GameObject> empty;
    EXPECT_EQ(empty.Get(), nullptr) << "Get stays the unchecked way to ask";
    EXPECT_FALSE(empty);
}
#endif

}  // namespace
}  // namespace coretest
