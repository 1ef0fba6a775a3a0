/*
 * Loads the Widgets scene afresh for each test, works its controls through pointer events and
 * reads the outcome from labels and component state. Pointer positions come from the laid-out
 * rectangles, so the screen size is fixed before the scene loads. The world runs for a while
 * between an input and its check, because the widgets need frames to react.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/widgets/MyScrollView.h"
#include "game/widgets/Person.h"
#include "support/GameFixture.h"

using engine::GameObject;

namespace {

// The Widgets scene as a player meets it, driven through the event system.
class WidgetsSceneTest : public GameFixture {
protected:
    void SetUp() override {
        engine::Canvas::SetScreenSize(1080, 1920);
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to look up
        // objects in a scene that did not load.
        ASSERT_TRUE(world.scenes().LoadSceneNow("Widgets"));
        RunUnscaled(0.1);
    }

    // A missing object or label gives a placeholder text instead of a null access, so a failed
    // comparison prints the name that was not found.
    static std::string TextOf(const std::string& object) {
        GameObject* g = Active(object);
        auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "(no label " + object + ")";
    }
    // Needs an active object with a RectTransform; the result is in screen pixels, as the event
    // system expects.
    static glm::vec2 CentreOf(const std::string& object) {
        return engine::RectTransformOf(Active(object)->transform())->ScreenCenter();
    }
    engine::EventSystem& events = engine::EventSystem::Current();
};

TEST_F(WidgetsSceneTest, TheGridListShowsTheSampleAndScrollsByDraggingAnItem) {
    GameObject* list = Active("GridList");
    ASSERT_NE(list, nullptr);
    // The cast yields null if the list shown holds some other record type, and the assert below
    // then stops the test.
    auto* shown = dynamic_cast<ScrollViewSetter<Person>*>(list->GetComponent<MyScrollView>()->currentList());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->dataList->size(), 100u);
    EXPECT_EQ(shown->columnCount, 2);
    // Only the visible window has items: showCount of them for 100 records, keyed by record index.
    EXPECT_EQ(shown->itemDictionary.size(), static_cast<size_t>(shown->showCount));

    engine::Transform* firstItem = shown->itemDictionary.at(0).Get();
    const glm::vec2 from = engine::RectTransformOf(*firstItem)->ScreenCenter();
    // A slow drag up on the first item: the list follows it.
    events.Drag(from, from + glm::vec2(0.f, -500.f), 20);
    RunUnscaled(2.0);
    EXPECT_GT(shown->GetShowIndex(), 1) << "the list scrolled";
    EXPECT_EQ(shown->itemDictionary.count(0), 0u) << "record 0 left the window";
    for (const auto& [k, item] : shown->itemDictionary) {
        SCOPED_TRACE(k);
        // The key is the record index, so the item under key 7 must read "Lily7"; an item still
        // showing another record's text fails.
        EXPECT_EQ(item->Find("Name")->gameObject().GetComponent<engine::Text>()->text(), "Lily" + std::to_string(k));
    }
}

TEST_F(WidgetsSceneTest, ButtonLabelsCountWhatThePlayerDid) {
    ASSERT_TRUE(Tap("NewButton"));
    RunUnscaled(0.5);
    events.PointerDown(CentreOf("NewButton"));
    RunUnscaled(0.35);
    events.PointerUp(CentreOf("NewButton"));
    RunUnscaled(0.1);
    // The tap gives the one click. The 0.35 s hold repeats the long press three times and adds no
    // click of its own.
    EXPECT_EQ(TextOf("NewButtonCount"), "click 1  ·  double 0  ·  long 3");

    events.PointerDown(CentreOf("MyButton"));
    RunUnscaled(0.6);
    events.PointerUp(CentreOf("MyButton"));
    RunUnscaled(0.1);
    // Unlike NewButton, a single 0.6 s hold here counts as one long press and also as a click.
    EXPECT_EQ(TextOf("MyButtonCount"), "click 1  ·  long 1");
}

TEST_F(WidgetsSceneTest, TheStarDropsBackIntoItsSlot) {
    GameObject* star = Active("Star");
    ASSERT_NE(star, nullptr);
    engine::Transform* slot = star->transform().parent();
    events.Drag(CentreOf("Star"), CentreOf("Star") + glm::vec2(-150.f, 120.f));
    RunUnscaled(0.1);
    EXPECT_EQ(star->transform().parent(), slot);
    // The parent alone is not enough: a star left where it was dropped could still be a child of
    // the slot.
    EXPECT_LT(glm::distance(star->transform().position(), slot->position()), 1e-3f);
    EXPECT_NE(Active("Select"), nullptr) << "the star shows it was picked up";
}

TEST_F(WidgetsSceneTest, StateButtonsDriveTheFigure) {
    EXPECT_EQ(TextOf("CharacterState"), "state Idle  ·  animator Idle  ·  CurrState 1");
    ASSERT_TRUE(Tap("ToRun"));
    Run(0.5);
    EXPECT_EQ(TextOf("CharacterState"), "state Run  ·  animator Run  ·  CurrState 2");
    ASSERT_TRUE(Tap("ToAttack"));
    Run(2.0);
    EXPECT_EQ(TextOf("CharacterState"), "state Idle  ·  animator Idle  ·  CurrState 1") << "the attack ends by itself";
    ASSERT_TRUE(Tap("ToDeath"));
    Run(2.0);
    // Two seconds were enough for the attack to fall back to Idle, so still reading Death shows
    // that this state does not end by itself.
    EXPECT_EQ(TextOf("CharacterState"), "state Death  ·  animator Death  ·  CurrState 5");
}

}  // namespace
