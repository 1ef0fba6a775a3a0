/*
 * Pins down when and in which order the engine calls a behaviour's lifecycle methods. Recorders
 * append each call to the fixture's journal, and the tests compare that journal with the exact
 * sequence expected after adding, switching, stepping frames or destroying. Awake and OnEnable
 * answer at once to activation, while Start, Update and the effects of Destroy need a call to
 * Frames. The later tests load whole scenes, where waking is held back until the builder is done,
 * and use behaviours that move their own object while the engine is still waking its neighbours.
 */
#include "CoreTestKit.h"
#include "engine/core/Lifecycle.h"

using engine::GameObject;
using engine::Ref;
using Journal = std::vector<std::string>;

namespace coretest {
namespace {

class LifecycleTest : public WorldTest {
protected:
    Recorder& Add(GameObject& obj) { return obj.AddComponent<Recorder>(); }
};

TEST_F(LifecycleTest, AwakeAndOnEnableRunAtOnceOnAnActiveObject) {
    GameObject& obj = GameObject::Create("A");
    Add(obj);
    EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable"})) << "both run inside AddComponent";
}

struct InactiveCase {
    const char* name;
    bool selfInactive;  // else the parent is inactive
};
// GoogleTest finds this by argument lookup and prints the case name on failure; without it the
// struct would be shown as raw bytes.
void PrintTo(const InactiveCase& c, std::ostream* os) { *os << c.name; }

class AwakeDeferredTest : public LifecycleTest, public ::testing::WithParamInterface<InactiveCase> {};

TEST_P(AwakeDeferredTest, AwakeWaitsForTheFirstActivation) {
    const InactiveCase c = GetParam();
    GameObject& parent = GameObject::Create("P");
    GameObject& obj = GameObject::Create("A", &parent.transform());
    // Either switch makes the object inactive in the hierarchy, so both cases must give the same
    // journal.
    GameObject& switched = c.selfInactive ? obj : parent;
    // Must come before Add, since adding to an active object would wake the recorder inside
    // AddComponent.
    switched.SetActive(false);

    Add(obj);
    Frames(2);
    EXPECT_TRUE(journal.empty()) << "nothing may run on an object that is inactive in the hierarchy";

    // Awake and OnEnable follow within this call, but Start and Update need the next frame.
    switched.SetActive(true);
    EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable"}));
    Frames(1);
    EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable", "A.Start", "A.Update"}));
}

INSTANTIATE_TEST_SUITE_P(Inactive, AwakeDeferredTest,
                         ::testing::Values(InactiveCase{"self", true}, InactiveCase{"parent", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, ActivationChangesThroughTheParentCallOnEnableAndOnDisable) {
    GameObject& parent = GameObject::Create("P");
    GameObject& child = GameObject::Create("C", &parent.transform());
    Recorder& rec = Add(child);
    journal.clear();

    parent.SetActive(false);
    EXPECT_EQ(journal, (Journal{"C.OnDisable"})) << "deactivating a parent disables its children's behaviours";
    // The child is already inactive through its parent, so clearing its own flag calls nothing. It
    // matters on the next line, where the parent comes back and the child must stay off.
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"C.OnDisable"})) << "a child that is itself inactive stays disabled";
    child.SetActive(true);
    EXPECT_EQ(journal, (Journal{"C.OnDisable", "C.OnEnable"}));
    rec.SetEnabled(false);
    rec.SetEnabled(true);
    EXPECT_EQ(journal, (Journal{"C.OnDisable", "C.OnEnable", "C.OnDisable", "C.OnEnable"}));
    // The journal was cleared after the first Awake, so a count of zero means that none of the
    // switching woke the child again.
    EXPECT_EQ(Only(journal, "C.Awake").size(), 0u) << "Awake runs once only";
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdate) {
    GameObject& obj = GameObject::Create("A");
    Recorder& rec = Add(obj);
    // Switched off and on before its first frame: still one Start.
    rec.SetEnabled(false);
    rec.SetEnabled(true);
    journal.clear();
    Frames(2);
    rec.SetEnabled(false);
    Frames(1);
    rec.SetEnabled(true);
    Frames(1);
    // Two frames give Start and two Updates, the frame spent disabled gives nothing, and enabling
    // again brings OnEnable and an Update without a second Start.
    EXPECT_EQ(journal, (Journal{"A.Start", "A.Update", "A.Update", "A.OnDisable", "A.OnEnable", "A.Update"}));
}

// Starts and is enabled like any other, but has no Update of its own.
class Quiet : public engine::Behaviour {
    ENGINE_COMPONENT(Quiet)
public:
    int starts = 0;
    void Start() override { ++starts; }
};

TEST_F(LifecycleTest, BehaviourWithoutUpdateLeavesTheUpdateListAndEveryOtherKeepsUpdating) {
    GameObject& obj = GameObject::Create("A");
    Quiet& quiet = obj.AddComponent<Quiet>();
    Add(obj);
    // Taken before any frame has run, while both behaviours are still on the update list.
    const size_t before = world.LiveCount();
    Frames(1);
    EXPECT_EQ(world.LiveCount(), before - 1) << "the behaviour with no Update is off the list after its first frame";
    EXPECT_EQ(quiet.starts, 1);
    EXPECT_TRUE(quiet.isActiveAndEnabled()) << "off the update list, it is still enabled";
    journal.clear();
    // Enabling again puts the behaviour back on the list, so the count below shows that it is
    // dropped a second time and not just once in its life.
    quiet.SetEnabled(false);
    quiet.SetEnabled(true);
    Frames(3);
    EXPECT_EQ(Only(journal, "A.Update").size(), 3u) << "the recorder beside it updates every frame";
    EXPECT_EQ(world.LiveCount(), before - 1) << "enabled again, it is dropped again after one frame";
    quiet.SetEnabled(false);
    EXPECT_FALSE(quiet.isActiveAndEnabled());
}

TEST_F(LifecycleTest, StartWaitsUntilABehaviourDisabledAtCreationIsEnabled) {
    GameObject& obj = GameObject::Create("A");
    // With the object inactive, the recorder can be disabled before it ever wakes; on an active
    // object Add would already have called OnEnable.
    obj.SetActive(false);
    Recorder& rec = Add(obj);
    rec.SetEnabled(false);
    obj.SetActive(true);
    Frames(2);
    EXPECT_EQ(journal, (Journal{"A.Awake"})) << "a disabled behaviour is woken but neither enabled nor started";
    rec.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable", "A.Start", "A.Update"}));
}

TEST_F(LifecycleTest, OnDestroyRunsAtTheEndOfTheFrame) {
    GameObject& obj = GameObject::Create("A");
    Add(obj);
    Frames(1);
    // This only marks the object. It stays alive through the next frame, so that frame still adds
    // an Update before OnDisable and OnDestroy.
    engine::Destroy(obj);
    EXPECT_TRUE(Only(journal, "A.OnDestroy").empty()) << "OnDestroy must wait for the end of the frame";
    Frames(1);
    // Guards the iterator arithmetic below, which would be undefined on a journal with fewer than
    // three entries.
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ((Journal(journal.end() - 3, journal.end())), (Journal{"A.Update", "A.OnDisable", "A.OnDestroy"}))
        << "the destroyed object still updates in its last frame, then is disabled and destroyed";
    Frames(1);
    EXPECT_EQ(journal.back(), "A.OnDestroy") << "nothing runs after OnDestroy";
}

TEST_F(LifecycleTest, NeverWokenBehaviourGetsNoOnDestroy) {
    GameObject& obj = GameObject::Create("A");
    obj.SetActive(false);
    Add(obj);
    engine::Destroy(obj);
    Frames(1);
    EXPECT_TRUE(journal.empty()) << "OnDestroy pairs with Awake";
}

// Checks in Awake that the scene around it is complete.
class SceneProbe : public engine::Behaviour {
    ENGINE_COMPONENT(SceneProbe)
public:
    Ref<GameObject> other;
    // Writes through the journal pointer without a null check, so this behaviour may wake only
    // while a WorldTest fixture exists.
    void Awake() override {
        Recorder::journal->push_back(std::string("other wired: ") + (other ? "yes" : "no"));
        Recorder::journal->push_back(std::string("later object found: ") + (GameObject::Find("Later") ? "yes" : "no"));
    }
    void VisitRefs(engine::RefRemapper& r) override { r.Visit(other); }
};

TEST_F(LifecycleTest, SceneAwakesRunAfterTheWholeSceneIsBuilt) {
    // Starts at a value the check cannot accept, so a zero proves that the builder ran and found
    // the journal empty.
    size_t entriesWhileBuilding = 99;
    // The builder captures locals by reference, so this scene may be loaded only while this test
    // body is running.
    engine::SceneManager::Register("CoreTest.Wired", [&](engine::Scene&) {
        GameObject& first = GameObject::Create("First");
        auto& probe = first.AddComponent<SceneProbe>();
        // Created after the probe, so the probe can find it only if its Awake waits for the end of
        // the build.
        GameObject& later = GameObject::Create("Later");
        probe.other = &later;  // wired after the probe was added, as content builders do
        GameObject& hidden = GameObject::Create("Hidden");
        hidden.SetActive(false);
        Add(hidden);
        entriesWhileBuilding = journal.size();
    });
    ASSERT_TRUE(world.scenes().LoadSceneNow("CoreTest.Wired"));

    EXPECT_EQ(entriesWhileBuilding, 0u) << "no Awake may run while the builder is still wiring the scene";
    EXPECT_EQ(journal, (Journal{"other wired: yes", "later object found: yes"}))
        << "Awake must see the fully built scene; an inactive object is not woken";
}

// Moves its object to the part of the world that survives loads, as the game manager does.
class Survivor : public engine::Behaviour {
    ENGINE_COMPONENT(Survivor)
public:
    void Awake() override { engine::DontDestroyOnLoad(gameObject()); }
};

// A root that moves out while the roots are being woken shortens the list. A plain index loop
// would wake GameManager at 0, see UiManager slide into that place, and go on to Camera at 1,
// leaving UiManager asleep.
TEST_F(LifecycleTest, RootLeavingTheSceneInItsAwakeDoesNotCostTheNextRootItsAwake) {
    engine::SceneManager::Register("CoreTest.Boot", [](engine::Scene&) {
        GameObject::Create("GameManager").AddComponent<Survivor>();
        GameObject::Create("UiManager").AddComponent<Survivor>();
        GameObject::Create("Camera").AddComponent<Recorder>();
    });
    ASSERT_TRUE(world.scenes().LoadSceneNow("CoreTest.Boot"));
    // Survivors write nothing to the journal, so UiManager's waking is checked through awoken()
    // below.
    EXPECT_EQ(journal, (Journal{"Camera.Awake", "Camera.OnEnable"}));
    const GameObject* ui = GameObject::Find("UiManager");
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->GetComponent<Survivor>()->awoken()) << "every root of a scene wakes once it is built";
    EXPECT_EQ(ui->scene(), &world.scenes().persistentScene());
}

// Moves itself under another parent when it wakes, as a popup that lifts itself onto the
// canvas does.
class Wanderer : public engine::Behaviour {
    ENGINE_COMPONENT(Wanderer)
public:
    // Find sees only active objects and its result is used unchecked, so an active Canvas must
    // exist before this wakes.
    void Awake() override { transform().SetParent(&GameObject::Find("Canvas")->transform()); }
};

TEST_F(LifecycleTest, ChildLeavingItsParentInAwakeDoesNotCostItsSiblingItsAwake) {
    GameObject::Create("Canvas");
    GameObject& panel = GameObject::Create("Panel");
    // Keeps both children asleep while they are added, so that one SetActive call wakes them
    // together.
    panel.SetActive(false);
    GameObject::Create("Popup", &panel.transform()).AddComponent<Wanderer>();
    Add(GameObject::Create("Button", &panel.transform()));

    panel.SetActive(true);
    EXPECT_EQ(journal, (Journal{"Button.Awake", "Button.OnEnable"}))
        << "every child of an object that becomes active wakes, whatever its siblings do";
    // Only Button is left, which proves that Popup really did move away during the wake-up.
    EXPECT_EQ(panel.transform().childCount(), 1u);
}

}  // namespace
}  // namespace coretest
