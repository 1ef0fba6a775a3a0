/*
 * Copies registered templates with Instantiate and checks what the copies take over: references,
 * names, active state, placement and sibling order. The fixture registers two templates that
 * differ in path and in the active flag of their root; a test loads one, copies it and inspects
 * the copy. Recorders on the root and its child write lifecycle calls to the journal, which shows
 * whether the copy or the template woke, while Holder shows where each reference ended up. One
 * test also copies live scene objects, whose world placement depends on the object they hang from.
 */
#include "../core/CoreTestKit.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/ResourceStore.h"
#include "engine/assets/Resources.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;

namespace coretest {
namespace {

// Refers into its own tree (child, own transform, itself) and out of it (a scene object).
class Holder : public engine::Behaviour {
    // VisitRefs hands each reference to the remapper, which can then point it into the copy. value
    // holds no reference, so it is not visited and must arrive by plain copying.
    ENGINE_COMPONENT(Holder)
public:
    Ref<GameObject> child;
    Ref<Transform> childTransform;
    Ref<Holder> self;
    Ref<GameObject> outside;
    int value = 0;
    void VisitRefs(engine::RefRemapper& r) override {
        r.Visit(child);
        r.Visit(childTransform);
        r.Visit(self);
        r.Visit(outside);
    }
};

constexpr glm::vec3 kTemplatePos{1.f, 2.f, 3.f};
constexpr glm::vec3 kChildPos{0.f, 5.f, 0.f};

// The base class has already loaded an empty scene when this constructor runs, so Create has a
// world to put objects in. parent stands below the constructor but, as a member, is initialised
// before the constructor body uses it.
class InstantiateTest : public WorldTest {
protected:
    InstantiateTest() {
        // Moved and turned, so that the same numbers mean different places locally and in the
        // world. With a parent at the origin the placement test could not tell the two apart.
        parent.transform().SetPosition({10.f, 0.f, 0.f});
        parent.transform().SetEulerAngles({0.f, 90.f, 0.f});
        GameObject::Create("FirstChild", &parent.transform());
        GameObject::Create("SecondChild", &parent.transform());
        // Static, so the builder can use it without capturing anything of the fixture, which lasts
        // for one test only. Each new fixture points it at the outsider of its own world.
        static Ref<GameObject> outsider;  // the builder runs later, on first load
        outsider = &GameObject::Create("Outsider");
        for (const bool active : {true, false}) {
            // The lambda takes active by value because the loop variable is gone by the time the
            // builder runs.
            engine::ResourceStore::RegisterTemplate(
                active ? "CoreTest/Cup" : "CoreTest/HiddenCup", [active](GameObject& root) {
                    // Set before any component is added, so the hidden template has an inactive
                    // root from the start.
                    root.SetActive(active);
                    root.transform().SetLocalPosition(kTemplatePos);
                    root.AddComponent<Recorder>();
                    GameObject& liquid = GameObject::Create("Liquid", &root.transform());
                    liquid.transform().SetLocalPosition(kChildPos);
                    liquid.AddComponent<Recorder>();
                    auto& h = root.AddComponent<Holder>();
                    // Three references stay inside the tree and outside leaves it. A copy has to
                    // redirect the first three and leave the fourth alone.
                    h.child = &liquid;
                    h.childTransform = &liquid.transform();
                    h.self = &h;
                    h.outside = outsider;
                    h.value = 42;
                });
        }
    }
    // Hands out the loaded template itself and not a copy, so a test must not change it. The null
    // check is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    GameObject& Template(const char* path = "CoreTest/Cup") {
        GameObject* t = engine::Resources::Load<GameObject>(path);
        EXPECT_NE(t, nullptr) << path;
        return *t;
    }
    GameObject& parent = GameObject::Create("Parent");
};

TEST_F(InstantiateTest, CopyRefersToItsOwnChildNotTheTemplates) {
    GameObject& tmpl = Template();
    GameObject& copy = engine::Instantiate(tmpl, &parent.transform());
    const Holder* h = copy.GetComponent<Holder>();
    ASSERT_NE(h, nullptr) << "every component is copied";
    // Looked up by name through the copy's own transform, so the checks below compare against the
    // copied child without relying on Holder's references.
    Transform* copyChild = copy.transform().Find("Liquid");
    ASSERT_NE(copyChild, nullptr) << "children are copied";

    EXPECT_EQ(h->child.Get(), &copyChild->gameObject()) << "a Ref into the tree points into the copy";
    EXPECT_EQ(h->childTransform.Get(), copyChild);
    EXPECT_EQ(h->self.Get(), h) << "a Ref to the component itself points at the copied component";
    EXPECT_EQ(h->outside.Get(), GameObject::Find("Outsider")) << "a Ref out of the tree is kept";
    EXPECT_EQ(h->value, 42) << "plain fields are copied";
    // GetChild(0) is Liquid, the only child the builder adds. Remapping has to write to the copy's
    // Holder, otherwise the template would now refer to the first copy.
    EXPECT_EQ(tmpl.GetComponent<Holder>()->child.Get(), &tmpl.transform().GetChild(0).gameObject())
        << "the template is left as it was";
}

TEST_F(InstantiateTest, CopyIsNamedCloneAndKeepsTheTemplatesActiveState) {
    struct Case {
        const char* path;
        bool active;
    };
    for (const Case c : {Case{"CoreTest/Cup", true}, Case{"CoreTest/HiddenCup", false}}) {
        SCOPED_TRACE(c.path);
        // Cleared in each round, so the counts below cover one load and one copy.
        journal.clear();
        GameObject& tmpl = Template(c.path);
        GameObject& copy = engine::Instantiate(tmpl, &parent.transform());
        EXPECT_EQ(copy.name(), tmpl.name() + "(Clone)");
        EXPECT_EQ(copy.activeSelf(), c.active);
        EXPECT_EQ(copy.activeInHierarchy(), c.active);
        const std::vector<std::string> woken = Only(journal, tmpl.name() + "(Clone).Awake");
        EXPECT_EQ(woken.size(), c.active ? 1u : 0u) << "only an active copy wakes at once";
        // Children keep their plain name, so the template's Liquid would write the same entry as
        // the copied one. A count of 1 therefore also shows that the template's child stayed
        // asleep.
        EXPECT_EQ(Only(journal, "Liquid.Awake").size(), c.active ? 1u : 0u);
        if (!c.active) {
            // Activating the copy's root wakes it inside the call, so no frame has to run before
            // the count.
            copy.SetActive(true);
            EXPECT_EQ(Only(journal, tmpl.name() + "(Clone).Awake").size(), 1u) << "an inactive copy wakes when shown";
        }
    }
}

TEST_F(InstantiateTest, TemplateNeverWakes) {
    GameObject& tmpl = Template();
    engine::Instantiate(tmpl);
    // Three frames give a wrongly active template the chance to run Start or Update, and would
    // expose a second Start on the copy.
    Frames(3);
    for (const std::string& e : journal) {
        // rfind with position 0 tests for a prefix. The dot matters: "Cup(Clone).Awake" does not
        // begin with "Cup.", so entries of the copy pass.
        EXPECT_NE(e.rfind("Cup.", 0), 0u) << "the template's own components ran " << e;
    }
    EXPECT_FALSE(tmpl.activeInHierarchy()) << "a template belongs to no scene and is never active";
    EXPECT_EQ(Only(journal, "Cup(Clone).Start").size(), 1u);
}

TEST_F(InstantiateTest, PlacementIsLocalUnderTheParentOrWorldWhenAsked) {
    GameObject& tmpl = Template();
    GameObject& local = engine::Instantiate(tmpl, &parent.transform(), false);
    EXPECT_EQ(local.transform().parent(), &parent.transform());
    EXPECT_NEAR(glm::distance(local.transform().localPosition(), kTemplatePos), 0.f, 1e-5f)
        << "the template's local placement is kept under the new parent";
    EXPECT_NEAR(glm::distance(local.transform().Find("Liquid")->localPosition(), kChildPos), 0.f, 1e-5f)
        << "children keep their local placement";

    GameObject& world = engine::Instantiate(tmpl, &parent.transform(), true);
    // The template has no parent, so its local (1, 2, 3) is also its world position. Under the
    // moved and turned parent, the copy needs a different local position to stay there.
    EXPECT_NEAR(glm::distance(world.transform().position(), kTemplatePos), 0.f, 1e-4f)
        << "with worldPositionStays the copy keeps the template's world placement";

    // A live object: its world placement, wherever it hangs.
    GameObject& holderOfLive = GameObject::Create("Elsewhere");
    holderOfLive.transform().SetPosition({0.f, -3.f, 0.f});
    GameObject& live = GameObject::Create("Live", &holderOfLive.transform());
    // The world position is (0, -3, 0) + (1, 1, 1) = (1, -2, 1), as the holder is neither turned
    // nor scaled. The copy that keeps its world placement must land there, while the local one
    // keeps (1, 1, 1) under the new parent.
    live.transform().SetLocalPosition({1.f, 1.f, 1.f});
    GameObject& liveCopy = engine::Instantiate(live, &parent.transform(), true);
    EXPECT_NEAR(glm::distance(liveCopy.transform().position(), live.transform().position()), 0.f, 1e-4f);
    GameObject& liveLocal = engine::Instantiate(live, &parent.transform(), false);
    EXPECT_NEAR(glm::distance(liveLocal.transform().localPosition(), glm::vec3(1.f)), 0.f, 1e-5f);
}

TEST_F(InstantiateTest, CopiesGoLastAmongTheirSiblings) {
    GameObject& tmpl = Template();
    GameObject& a = engine::Instantiate(tmpl, &parent.transform());
    GameObject& b = engine::Instantiate(tmpl, &parent.transform());
    // The fixture's two children hold indices 0 and 1, so the copies follow at 2 and 3 in the
    // order they were made.
    ASSERT_EQ(parent.transform().childCount(), 4u);
    EXPECT_EQ(a.transform().GetSiblingIndex(), 2);
    EXPECT_EQ(b.transform().GetSiblingIndex(), 3);
    GameObject& root = engine::Instantiate(tmpl);
    const engine::Scene* scene = world.scenes().activeScene();
    ASSERT_EQ(root.scene(), scene) << "without a parent the copy goes to the active scene";
    // rootCount already includes the new copy, so the last index is one less. The cast keeps the
    // comparison between signed values.
    EXPECT_EQ(root.transform().GetSiblingIndex(), static_cast<int>(scene->rootCount()) - 1);
}

}  // namespace
}  // namespace coretest
