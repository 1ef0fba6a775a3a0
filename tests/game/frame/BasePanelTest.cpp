/*
 * Checks how a panel indexes the controls beneath it by object name and hands them out by type.
 * The fixture builds the panel switched off, so a test decides when it is created by activating
 * it, and then compares the lookups with the components on the objects themselves. The second case
 * repeats this on an instantiated copy, whose index must refer to its own children.
 */
#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/frame/BasePanel.h"

using engine::GameObject;

namespace {

// A panel that asks for its controls the way a deriving one does.
class ProbePanel : public BasePanel {
    ENGINE_COMPONENT(ProbePanel)
public:
    template <class T>
    T* Control(const std::string& name) const {
        return GetControl<T>(name);
    }
};

class BasePanelTest : public ::testing::Test {
protected:
    // Panel: "Start" carries a text and a button (the text added first); "Title" a text;
    // "Volume" a slider; "Sound" a toggle; "List" a scroll view; "Hidden" a button on an
    // inactive object; the panel's own object an image.
    GameObject& BuildPanel() {
        GameObject& root = GameObject::Create("Panel");
        // Switched off before any component is added, so that ProbePanel does not build its index
        // until a test activates the root. Otherwise the check for an empty index could not hold.
        root.SetActive(false);
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Image>();
        // The return type is spelled out because a deduced one would drop the reference and try to
        // copy the object.
        auto child = [&](const char* name) -> GameObject& {
            return engine::RectTransform::Create(root.transform(), name, {0.5f, 0.5f}, {0, 0}, {10, 10}).gameObject();
        };
        GameObject& start = child("Start");
        // Text goes on before the button on purpose, the reverse of the order expected in the
        // index.
        start.AddComponent<engine::Text>();
        start.AddComponent<engine::Button>();
        child("Title").AddComponent<engine::Text>();
        child("Volume").AddComponent<engine::Slider>();
        child("Sound").AddComponent<engine::Toggle>();
        child("List").AddComponent<engine::ScrollRect>();
        GameObject& hidden = child("Hidden");
        hidden.AddComponent<engine::Button>();
        // Switched off on its own, so it stays inactive when the root is activated later.
        hidden.SetActive(false);
        // Added last, once all the children it has to find are in place.
        root.AddComponent<ProbePanel>();
        return root;
    }
    // Built afresh for each test and alive before BuildPanel creates its first object.
    engine::World world;
};

TEST_F(BasePanelTest, IndexesItsActiveControlsByObjectNameWhenCreated) {
    GameObject& root = BuildPanel();
    ProbePanel& panel = *root.GetComponent<ProbePanel>();
    EXPECT_TRUE(panel.controlDic.empty()) << "nothing indexed before the panel is created in the scene";
    // No step follows: activation alone has to fill the index before the lookups below.
    root.SetActive(true);

    GameObject& start = root.transform().Find("Start")->gameObject();
    EXPECT_EQ(panel.Control<engine::Button>("Start"), start.GetComponent<engine::Button>());
    EXPECT_EQ(panel.Control<engine::Text>("Start"), start.GetComponent<engine::Text>());
    ASSERT_EQ(panel.controlDic.at("Start").size(), 2u);
    EXPECT_EQ(panel.controlDic.at("Start")[0].Get(), start.GetComponent<engine::Button>())
        << "kinds are indexed button first, then text, whatever order the object has them in";
    EXPECT_EQ(panel.Control<engine::Image>("Panel"), root.GetComponent<engine::Image>()) << "the panel's own object";
    EXPECT_NE(panel.Control<engine::Slider>("Volume"), nullptr);
    EXPECT_NE(panel.Control<engine::Toggle>("Sound"), nullptr);
    EXPECT_NE(panel.Control<engine::ScrollRect>("List"), nullptr);

    EXPECT_EQ(panel.Control<engine::Image>("Start"), nullptr) << "no control of that kind under the name";
    EXPECT_EQ(panel.Control<engine::Button>("Nowhere"), nullptr) << "no such name";
    EXPECT_EQ(panel.Control<engine::Button>("Hidden"), nullptr) << "controls on inactive objects are not indexed";
    // Checks that the key itself is absent, which a null lookup alone would not show.
    EXPECT_EQ(panel.controlDic.count("Hidden"), 0u);
    // The six names are Panel, Start, Title, Volume, Sound and List; Start counts once although it
    // holds two controls.
    EXPECT_EQ(panel.controlDic.size(), 6u);
}

TEST_F(BasePanelTest, ACopyIndexesItsOwnControls) {
    GameObject& original = BuildPanel();
    // Activated before copying, so the original's index is already full and entries carried over
    // into the copy would show.
    original.SetActive(true);
    GameObject& copy = engine::Instantiate(original);
    copy.SetActive(true);
    world.Step(1.0 / 60);
    auto& panel = *copy.GetComponent<ProbePanel>();
    GameObject& start = copy.transform().Find("Start")->gameObject();
    // Compared by address with the copy's own button, so a pointer to the original's button fails.
    EXPECT_EQ(panel.Control<engine::Button>("Start"), start.GetComponent<engine::Button>());
    // Stale entries kept beside new ones would make this 4 instead of 2.
    EXPECT_EQ(panel.controlDic.at("Start").size(), 2u) << "indexed once";
}

}  // namespace
