/*
 * Checks that a canvas lists its graphics in the right draw order after its tree has changed. The
 * test builds one fixed tree, reads the list once, applies the change of the current case and
 * reads the list again, with no frame in between unless the case steps the world itself. Draw
 * order here is a walk from the top, with a parent before its children and siblings in index
 * order.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestKit.h"

namespace {

using engine::GameObject;

// A canvas with a picture, a label carrying a picture and a nested canvas with a picture;
// its graphics are asked for once (so they are found and kept), the tree is changed, and
// then they must read as a fresh walk of the tree would.
struct TreeChange {
    const char* name;
    std::function<void(GameObject& canvas)> change;
    std::vector<std::string> expected;
};

// Looks a descendant up by a slash-separated path from root, such as "B/B1". It reports with
// EXPECT because GoogleTest's ASSERT macros need a function that returns void.
GameObject& Child(GameObject& root, const std::string& path) {
    engine::Transform* t = root.transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t->gameObject();
}

class CanvasGraphicsTest : public uitest::UiTest, public ::testing::WithParamInterface<TreeChange> {};

TEST_P(CanvasGraphicsTest, FollowTheTreeAfterItChanges) {
    GameObject& canvas = MakeCanvas();
    MakeImage("A", canvas, {0, 0}, {10, 10});
    GameObject& b = MakeRect("B", canvas, {0, 0}, {10, 10}).gameObject();
    b.AddComponent<engine::Text>();
    MakeImage("B1", b, {0, 0}, {10, 10});
    MakeRect("Empty", canvas, {0, 0}, {10, 10});
    GameObject& nested = MakeRect("N", canvas, {0, 0}, {10, 10}).gameObject();
    nested.AddComponent<engine::Canvas>();
    MakeImage("N1", nested, {0, 0}, {10, 10});
    Frames(1);

    auto names = [&] {
        std::vector<engine::Graphic*> graphics;
        canvas.GetComponent<engine::Canvas>()->GetGraphicsInDrawOrder(graphics);
        std::vector<std::string> out;
        for (const engine::Graphic* g : graphics) out.push_back(g->gameObject().name());
        return out;
    };
    // This read has to come before the change: a list kept from here and not refreshed would show
    // in the second read. Empty has no graphic and N just a canvas, so neither is named.
    ASSERT_EQ(names(), (std::vector<std::string>{"A", "B", "B1", "N1"}));
    GetParam().change(canvas);
    EXPECT_EQ(names(), GetParam().expected);
}

// A canvas that is switched off hides its own object's graphic and everything below it, so B and
// B1 both go. Moving N1 under A puts it right after A, ahead of B.
INSTANTIATE_TEST_SUITE_P(
    Changes, CanvasGraphicsTest,
    ::testing::Values(
        TreeChange{"SiblingMoved",
                   [](GameObject& c) { Child(c, "B").transform().SetSiblingIndex(0); },
                   {"B", "B1", "A", "N1"}},
        TreeChange{"ParentSwitchedOff", [](GameObject& c) { Child(c, "B").SetActive(false); }, {"A", "N1"}},
        TreeChange{"GraphicSwitchedOff",
                   [](GameObject& c) { Child(c, "B/B1").GetComponent<engine::Image>()->SetEnabled(false); },
                   {"A", "B", "N1"}},
        TreeChange{"NestedCanvasSwitchedOff",
                   [](GameObject& c) { Child(c, "N").GetComponent<engine::Canvas>()->SetEnabled(false); },
                   {"A", "B", "B1"}},
        TreeChange{"CanvasAddedSwitchedOff",
                   [](GameObject& c) { Child(c, "B").AddComponent<engine::Canvas>().SetEnabled(false); },
                   {"A", "N1"}},
        TreeChange{"DestroyedThisFrame", [](GameObject& c) { engine::Destroy(Child(c, "B")); }, {"A", "N1"}},
        TreeChange{"GraphicAddedToAnObjectWithout",
                   [](GameObject& c) { Child(c, "Empty").AddComponent<engine::Image>(); },
                   {"A", "B", "B1", "Empty", "N1"}},
        TreeChange{"GraphicRemoved",
                   [](GameObject& c) {
                       // Unlike DestroyedThisFrame, this case steps the world after Destroy, so
                       // the list is read in a later frame than the call.
                       engine::Destroy(Child(c, "A").GetComponent<engine::Image>());
                       engine::World::Current().Step(uitest::kFrame);
                   },
                   {"B", "B1", "N1"}},
        TreeChange{"Reparented",
                   [](GameObject& c) { Child(c, "N/N1").transform().SetParent(&Child(c, "A").transform()); },
                   {"A", "N1", "B", "B1"}}),
    [](const ::testing::TestParamInfo<TreeChange>& info) { return std::string(info.param.name); });

}  // namespace
