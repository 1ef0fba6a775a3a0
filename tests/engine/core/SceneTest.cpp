/*
 * Checks how scenes are loaded and how objects and components are searched for across them. A load
 * requested from an Update takes effect at the end of that frame, after rendering, while
 * LoadSceneNow switches before it returns. The fixture starts in a small menu scene whose Loader
 * makes the request, and the tests look at the world during and after the frame. The search tests
 * then cover which objects count as findable, and whether answers stay right once the world has
 * changed after an earlier search.
 */
#include <algorithm>

#include "CoreTestKit.h"
#include "engine/assets/ResourceStore.h"
#include "engine/assets/Resources.h"
#include "engine/core/ObjectQuery.h"
#include "engine/core/SceneManager.h"

using engine::GameObject;
using engine::Ref;
using engine::Scene;

namespace coretest {
namespace {

// Carries only a number, so a test can tell which of several instances a search returned.
class Marker : public engine::Behaviour {
    ENGINE_COMPONENT(Marker)
public:
    int id = 0;
};

// Asks for a scene load from its Update, as a menu button would.
class Loader : public engine::Behaviour {
    ENGINE_COMPONENT(Loader)
public:
    std::string target;
    bool result = false;
    bool sceneUnchangedAfterRequest = false;
    // Makes the request and records its immediate effects, because the object may be gone by the
    // time the test can look.
    void Update() override {
        if (target.empty()) return;
        // A copy of the name, so it can still be compared whatever the request does to the scene.
        const std::string before = engine::World::Current().scenes().activeScene()->name();
        result = engine::World::Current().scenes().LoadScene(target);
        // Comparing the object as well as the name also catches a reload of the same scene, which
        // would keep the name but build a new Loader.
        sceneUnchangedAfterRequest = engine::World::Current().scenes().activeScene()->name() == before &&
                                     GameObject::Find("Loader") == &gameObject();
        // One request per target; otherwise an unknown scene would be asked for, and logged, on
        // every frame.
        target.clear();
    }
};

class SceneTest : public WorldTest {
protected:
    // Runs after the base fixture has loaded its empty scene, and replaces that scene with the
    // menu.
    SceneTest() {
        engine::SceneManager::Register("CoreTest.Menu", [](Scene&) {
            GameObject::Create("Loader").AddComponent<Loader>();
            GameObject::Create("MenuOnly");
        });
        engine::SceneManager::Register("CoreTest.Duel", [](Scene&) {
            GameObject& board = GameObject::Create("Board");
            board.AddComponent<Marker>().id = 2;
            GameObject::Create("Cup", &board.transform());
        });
        world.scenes().LoadSceneNow("CoreTest.Menu");
    }
    // Valid only while the menu scene is loaded, since the result of Find is dereferenced
    // unchecked. Call it again after a load instead of keeping the reference.
    Loader& loader() { return *GameObject::Find("Loader")->GetComponent<Loader>(); }
};

TEST_F(SceneTest, LoadSceneSwitchesAtTheEndOfTheFrameAndAnnouncesIt) {
    std::vector<std::string> loaded;
    bool builtWhenAnnounced = false;
    // Added after the fixture's own loads, so the list holds only the load this test asks for.
    world.scenes().AddSceneLoaded([&](Scene& s) {
        loaded.push_back(s.name());
        builtWhenAnnounced = GameObject::Find("Cup") != nullptr;
    });
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    Ref<GameObject> menuOnly = GameObject::Find("MenuOnly");
    loader().target = "CoreTest.Duel";
    Frames(1);

    EXPECT_FALSE(menuOnly) << "the menu scene was replaced";
    EXPECT_EQ(world.scenes().activeScene()->name(), "CoreTest.Duel");
    EXPECT_EQ(loaded, std::vector<std::string>{"CoreTest.Duel"}) << "the scene-loaded event fires once per load";
    EXPECT_TRUE(builtWhenAnnounced) << "the event comes after the new scene is built";
    EXPECT_NE(GameObject::Find("Cup"), nullptr);
}

TEST_F(SceneTest, LoadRequestedInUpdateKeepsTheSceneForTheRestOfThatFrame) {
    // The Loader dies with the menu scene at the end of the frame, so this reference may be read
    // in the render callback but not after Frames.
    Loader& l = loader();
    l.target = "CoreTest.Duel";
    bool checked = false;
    const engine::ScopedPhase render(world, engine::FramePhase::Render, [&] {
        // Rendering comes after updates and before the end of the frame.
        EXPECT_EQ(world.scenes().activeScene()->name(), "CoreTest.Menu");
        EXPECT_NE(GameObject::Find("MenuOnly"), nullptr);
        EXPECT_TRUE(l.result);
        EXPECT_TRUE(l.sceneUnchangedAfterRequest) << "LoadScene must not switch scenes under the caller's feet";
        checked = true;
    });
    Frames(1);
    // Without this the test would pass even if the callback, and every check in it, had never run.
    EXPECT_TRUE(checked);
    EXPECT_EQ(world.scenes().activeScene()->name(), "CoreTest.Duel");
}

TEST_F(SceneTest, UnknownSceneLogsAndKeepsTheCurrentScene) {
    loader().target = "CoreTest.Nowhere";
    // Two frames with a single request: the log must still hold exactly one line.
    Frames(2);
    EXPECT_FALSE(loader().result);
    EXPECT_EQ(world.scenes().activeScene()->name(), "CoreTest.Menu");
    EXPECT_NE(GameObject::Find("MenuOnly"), nullptr) << "the current scene's objects stay";
    ASSERT_EQ(log.lines().size(), 1u) << LogText();
    EXPECT_NE(log.lines()[0].find("CoreTest.Nowhere"), std::string::npos) << "the line names the unknown scene";
    EXPECT_FALSE(world.scenes().LoadSceneNow("CoreTest.Nowhere"));
    EXPECT_EQ(world.scenes().activeScene()->name(), "CoreTest.Menu");
}

TEST_F(SceneTest, FindReturnsOnlyActiveObjectsOfLoadedScenes) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& activeChild = GameObject::Create("ActiveChild", &parent.transform());
    GameObject& off = GameObject::Create("Off");
    off.SetActive(false);
    GameObject& hiddenParent = GameObject::Create("HiddenParent");
    GameObject::Create("UnderHidden", &hiddenParent.transform());
    hiddenParent.SetActive(false);
    GameObject& kept = GameObject::Create("Kept");
    engine::DontDestroyOnLoad(kept);
    engine::ResourceStore::RegisterTemplate(
        "CoreTest/Templ", [](GameObject& root) { GameObject::Create("InTemplate", &root.transform()); });
    // The template has to be loaded, or the InTemplate case would pass merely because no such
    // object was ever built.
    ASSERT_NE(engine::Resources::Load<GameObject>("CoreTest/Templ"), nullptr);

    struct Case {
        const char* name;
        const GameObject* expected;
    };
    for (const Case& c : {Case{"Parent", &parent}, Case{"ActiveChild", &activeChild}, Case{"Off", nullptr},
                          Case{"UnderHidden", nullptr}, Case{"Kept", &kept}, Case{"InTemplate", nullptr},
                          Case{"NoSuchName", nullptr}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GameObject::Find(c.name), c.expected);
    }
}

// Find keeps its answers; every change that can alter one must show at the next call.
TEST_F(SceneTest, FindFollowsEveryChangeAfterAnAnswerIsKept) {
    struct Case {
        // Each lambda below captures nothing, so it converts to this plain pointer. They spell out
        // the return type because a bare return of nullptr would otherwise be deduced as nullptr_t
        // and not convert.
        const char* name;
        // Changes the world and returns what Find("Target") must answer after it.
        GameObject* (*change)(GameObject& target, GameObject& hidden, GameObject& box);
    };
    const Case cases[] = {
        {"target_deactivated",
         [](GameObject& t, GameObject&, GameObject&) -> GameObject* {
             t.SetActive(false);
             return nullptr;
         }},
        {"target_renamed",
         [](GameObject& t, GameObject&, GameObject&) -> GameObject* {
             t.SetName("Other");
             return nullptr;
         }},
        {"target_moved_under_an_inactive_box",
         [](GameObject& t, GameObject&, GameObject& box) -> GameObject* {
             // The box goes inactive before the move, so the change of parent alone hides the
             // target, whose own flag stays on.
             box.SetActive(false);
             t.transform().SetParent(&box.transform());
             return nullptr;
         }},
        {"hidden_namesake_shown_first",
         [](GameObject& t, GameObject& hidden, GameObject&) -> GameObject* {
             hidden.SetActive(true);
             t.SetActive(false);
             return &hidden;
         }},
        {"namesake_created",
         [](GameObject& t, GameObject&, GameObject& box) -> GameObject* {
             // The new object sits below Box and not at the root, so the search must also notice a
             // child created deeper in the tree.
             t.SetActive(false);
             return &GameObject::Create("Target", &box.transform());
         }},
        {"namesake_renamed_into_place",
         [](GameObject& t, GameObject&, GameObject& box) -> GameObject* {
             // Two renames: the old answer loses the name and an object already found as Box gains
             // it.
             t.SetName("Gone");
             box.SetName("Target");
             return &box;
         }},
        {"earlier_sibling_takes_the_lead",
         [](GameObject& t, GameObject& hidden, GameObject&) -> GameObject* {
             // The roots start as hidden, target, box. Moving hidden and then target to the end
             // gives box, hidden, target, so with both active the hidden one comes first.
             hidden.SetActive(true);
             hidden.transform().SetAsLastSibling();
             t.transform().SetAsLastSibling();
             return &hidden;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading afresh discards the objects of the previous case, whose renames and switches
        // would otherwise disturb this one.
        world.scenes().LoadSceneNow("CoreTest.Empty");
        // Created before the target, so it takes the lead as soon as it is active.
        GameObject& hidden = GameObject::Create("Target");
        hidden.SetActive(false);
        GameObject& target = GameObject::Create("Target");
        GameObject& box = GameObject::Create("Box");
        // These two searches are part of the setup: they make Find keep an answer for both names
        // before the change is applied.
        ASSERT_EQ(GameObject::Find("Target"), &target);
        ASSERT_EQ(GameObject::Find("Box"), &box);
        GameObject* expected = c.change(target, hidden, box);
        EXPECT_EQ(GameObject::Find("Target"), expected);
    }
    // Destroyed: gone once the frame ends.
    world.scenes().LoadSceneNow("CoreTest.Empty");
    GameObject& doomed = GameObject::Create("Target");
    ASSERT_EQ(GameObject::Find("Target"), &doomed);
    engine::Destroy(&doomed);
    // Destroy takes effect only at the end of a frame, so the search has to wait for one.
    Frames(1);
    EXPECT_EQ(GameObject::Find("Target"), nullptr);
}

TEST_F(SceneTest, TypedSearchFindsTheFirstActiveComponentOfTheLoadedScenes) {
    EXPECT_EQ(engine::FindObjectOfType<Marker>(), nullptr) << "no Marker in the menu scene";

    GameObject& off = GameObject::Create("Off");
    off.SetActive(false);
    off.AddComponent<Marker>().id = 1;
    EXPECT_EQ(engine::FindObjectOfType<Marker>(), nullptr) << "a component on an inactive object is not found";

    GameObject& kept = GameObject::Create("Kept");
    kept.AddComponent<Marker>().id = 7;
    engine::DontDestroyOnLoad(kept);
    ASSERT_NE(engine::FindObjectOfType<Marker>(), nullptr) << "objects kept across loads are searched too";
    EXPECT_EQ(engine::FindObjectOfType<Marker>()->id, 7);

    // The kept object survives loads, so it must go first; otherwise its Marker with id 7 could be
    // found instead of the new scene's id 2.
    engine::Destroy(kept);
    Frames(1);
    world.scenes().LoadSceneNow("CoreTest.Duel");
    ASSERT_NE(engine::FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<Marker>()->id, 2) << "after a load the new scene's component is found";
    EXPECT_NE(engine::FindObjectOfType<engine::Behaviour>(), nullptr) << "a base type finds derived components";
}

TEST_F(SceneTest, SearchOfAllInstancesIncludesInactiveObjectsAndTemplates) {
    engine::ResourceStore::RegisterTemplate("CoreTest/MarkedTemplate",
                                            [](GameObject& root) { root.AddComponent<Marker>().id = 30; });
    // Loading builds the template and with it the Marker with id 30 that the search must include.
    ASSERT_NE(engine::Resources::Load<GameObject>("CoreTest/MarkedTemplate"), nullptr);
    GameObject& off = GameObject::Create("Off");
    off.AddComponent<Marker>().id = 10;
    off.SetActive(false);
    GameObject& kept = GameObject::Create("Kept");
    kept.AddComponent<Marker>().id = 20;
    engine::DontDestroyOnLoad(kept);
    GameObject& doomed = GameObject::Create("Doomed");
    doomed.AddComponent<Marker>().id = 99;
    engine::Destroy(doomed);
    // Completes the destruction of Doomed; before this its id 99 could still turn up.
    Frames(1);

    std::vector<Marker*> all;
    engine::FindObjectsOfTypeAll(all);
    std::vector<int> ids;
    for (Marker* m : all) ids.push_back(m->id);
    // Sorted because the test makes no demand on the order in which instances are returned.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{10, 20, 30})) << "inactive, kept and template instances; not a destroyed one";
}

}  // namespace
}  // namespace coretest
