/*
 * Drives simulated finger input through two widgets and checks what they do with the UI tree.
 * DragCtrl is tested for moving its icon from the slot into the board and back, for letting rays
 * through during the drag, and for showing or hiding the "Select" child. DragEventSyn is tested
 * for handing drags on to a scroll view. The fixture constructors build the scene, the helpers
 * turn a gesture into pointer events, and the tests read parents, positions and raycast hits
 * between those events. Many checks depend on whether the finger is still down, so the order of
 * down, move and up matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "WidgetTestKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/widgets/DragCtrl.h"
#include "game/widgets/DragEventSyn.h"

using engine::GameObject;
using engine::RectTransform;

namespace {

::testing::AssertionResult SamePlace(glm::vec3 a, glm::vec3 b) {
    // Compares component by component with a tolerance of 0.001, because world positions pass
    // through float transforms. Returning an AssertionResult lets EXPECT_TRUE print both points
    // when they differ.
    if (glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(1e-3f)))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

// A board (the drag container) with a slot holding an icon; beneath the slot lies a larger
// target that counts the presses reaching it.
class DragCtrlTest : public widgettest::WidgetTest {
protected:
    DragCtrlTest() {
        GameObject& canvas = MakeCanvas();
        board = &MakeRect("Board", canvas.transform(), {0.f, 0.f}, {900.f, 900.f});
        // The target is 260 units wide around the same centre as the 160 slot and the 100 icon, so
        // a press on the icon's centre also lies over the target. Whether the probe counts it
        // depends only on the icon catching the ray.
        target = &MakeImage("Target", *board, {-250.f, -250.f}, {260.f, 260.f})
                      .gameObject()
                      .AddComponent<widgettest::PressProbe>();
        slot = &MakeRect("Slot", *board, {-250.f, -250.f}, {160.f, 160.f});
        engine::Image& icon = MakeImage("Icon", *slot, {0.f, 0.f}, {100.f, 100.f});
        drag = &icon.gameObject().AddComponent<DragCtrl>();
        // With the board as IconList, a dragged icon is reparented to the board. One test sets
        // this to null to check the other path.
        drag->IconList = board;
        GameObject& select = MakeImage("Select", icon.transform(), {0.f, 0.f}, {120.f, 120.f}).gameObject();
        // The 120 unit selection image is larger than the icon and lies on top of it. As a raycast
        // target it would be hit in place of the icon.
        select.GetComponent<engine::Image>()->raycastTarget = false;
        select.SetActive(false);
        Frames(1);
    }

    // Both helpers start from the drag component and look things up again on each call, so they
    // stay right while the icon changes parent. The "Select" child is found even when it is
    // inactive.
    RectTransform& icon() const { return *engine::RectTransformOf(*drag); }
    GameObject& selectChild() const { return icon().Find("Select")->gameObject(); }
    // Picks the icon up at its centre and moves the finger to `to` (screen pixels), still down.
    void PickUpAndMove(glm::vec2 to) {
        const glm::vec2 from = icon().ScreenCenter();
        events.PointerDown(from);
        // Ten equal steps, the last with a factor of 10 / 10, so the finger ends on `to`. The
        // release is left to the caller, which can then check the state in mid-drag.
        for (int i = 1; i <= 10; ++i) events.PointerMove(from + (to - from) * (static_cast<float>(i) / 10.f));
    }

    RectTransform* board = nullptr;
    RectTransform* slot = nullptr;
    widgettest::PressProbe* target = nullptr;
    DragCtrl* drag = nullptr;
};

struct DropCase {
    const char* name;
    glm::vec2 restingOffset;  // the icon's place in its slot before the drag
    glm::vec2 dragTo;         // canvas units
};
// GoogleTest picks this up to print the case's name in its messages instead of the raw bytes of
// the struct.
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class DragCtrlDrops : public DragCtrlTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DragCtrlDrops, FollowTheFingerThenLandOnTheSlot) {
    const DropCase& c = GetParam();
    // Set before the pick-up, because PickUpAndMove() reads the icon's current centre as its
    // starting point.
    icon().anchoredPosition = c.restingOffset;
    const glm::vec2 to = Screen(c.dragTo);
    PickUpAndMove(to);
    EXPECT_EQ(icon().parent(), board) << "while dragged the icon lives in the board";
    const glm::vec2 shown = icon().ScreenCenter();
    EXPECT_NEAR(shown.x, to.x, 1e-2f) << "the icon stays under the finger";
    EXPECT_NEAR(shown.y, to.y, 1e-2f);
    EXPECT_TRUE(selectChild().activeSelf()) << "the picked-up icon shows its selection";

    events.PointerUp(to);
    EXPECT_EQ(icon().parent(), slot) << "the drop puts the icon back into its slot";
    // The resting offset is not restored: an icon that started at (37, -20) in its slot also ends
    // at the slot's origin.
    EXPECT_TRUE(SamePlace(icon().position(), slot->position())) << "exactly on the slot's origin";
    EXPECT_TRUE(drag->isRaycastLocationValid);
    EXPECT_TRUE(selectChild().activeSelf()) << "the selection stays after the drop";
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Drops, DragCtrlDrops,
                         ::testing::Values(DropCase{"FromTheCentreToTheFarCorner", {0.f, 0.f}, {900.f, 1300.f}},
                                           DropCase{"FromAnOffsetToNearby", {37.f, -20.f}, {420.f, 700.f}},
                                           DropCase{"FromAnOffsetOutsideTheBoard", {-50.f, 45.f}, {1050.f, 100.f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragCtrlTest, PointerRaysPassThroughTheIconOnlyWhileItIsDragged) {
    const int other = 3;  // a second finger
    const glm::vec2 rest = icon().ScreenCenter();
    // The second finger presses before any drag, to show that the resting icon keeps the press
    // from the target beneath it.
    events.PointerDown(rest, other);
    events.PointerUp(rest, other);
    ASSERT_EQ(target->downs, 0) << "resting, the icon catches presses";

    // The icon is centred under the finger at this point, so it covers the spot. The target can be
    // hit there only if the icon lets rays through.
    const glm::vec2 held = rest + glm::vec2(30.f, -40.f);  // still above the target
    PickUpAndMove(held);
    EXPECT_EQ(events.Raycast(held).gameObject.Get(), &target->gameObject());
    events.PointerDown(held, other);
    events.PointerUp(held, other);
    EXPECT_EQ(target->downs, 1) << "while dragged, the icon lets the press through to the target";

    events.PointerUp(held);
    // The slot holds the icon at its origin, where it also rested at the start, so `rest` is again
    // over the icon's centre.
    events.PointerDown(rest, other);
    events.PointerUp(rest, other);
    EXPECT_EQ(target->downs, 1) << "after the drop the icon catches presses again";
    EXPECT_EQ(events.Raycast(rest).gameObject.Get(), &icon().gameObject());
}

TEST_F(DragCtrlTest, SelectionHidesWhenAControlIsClicked) {
    engine::Image& face = MakeImage("Other", *board, {250.f, 250.f}, {200.f, 100.f});
    auto& button = face.gameObject().AddComponent<engine::Button>();
    events.Drag(icon().ScreenCenter(), Screen({700.f, 1200.f}));
    // A frame runs before the selection is read, here and after the click. The last check in this
    // test comes straight after the drag, with no frame between.
    Frames(1);
    ASSERT_TRUE(selectChild().activeSelf());
    ASSERT_TRUE(events.Click(*engine::RectTransformOf(button)));
    Frames(1);
    EXPECT_FALSE(selectChild().activeSelf()) << "the selection moved to the button";
    events.Drag(icon().ScreenCenter(), Screen({700.f, 1200.f}));
    EXPECT_TRUE(selectChild().activeSelf()) << "picking the icon up selects it again";
}

TEST_F(DragCtrlTest, WithoutIconListTheIconIsDraggedInItsOwnSlot) {
    drag->IconList = nullptr;
    const glm::vec2 to = Screen({600.f, 1000.f});
    PickUpAndMove(to);
    // With no IconList the icon keeps its slot as parent for the whole drag, yet still follows the
    // finger and returns to the slot's origin on release.
    EXPECT_EQ(icon().parent(), slot);
    EXPECT_NEAR(icon().ScreenCenter().x, to.x, 1e-2f);
    events.PointerUp(to);
    EXPECT_TRUE(SamePlace(icon().position(), slot->position()));
    EXPECT_TRUE(log.ContainsSubstring("has no IconList"));
}

// A scroll view whose content holds one item; the item passes its drags on (or not).
class DragEventSynTest : public widgettest::WidgetTest, public ::testing::WithParamInterface<bool> {
protected:
    DragEventSynTest() {
        GameObject& canvas = MakeCanvas();
        engine::Image& background = MakeImage("List", canvas.transform(), {0.f, 0.f}, {400.f, 400.f});
        scroll = &background.gameObject().AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        // The content is 2000 high in a 400 view, which leaves 1600 units to scroll. Its pivot and
        // anchors at the top make anchoredPosition.y the distance scrolled, starting at 0.
        content = &MakeRect("Content", background.transform(), {0.f, 0.f}, {0.f, 2000.f}, {0.5f, 1.f});
        content->anchorMin = {0.f, 1.f};
        content->anchorMax = {1.f, 1.f};
        scroll->content = content;
        item = &MakeImage("Item", *content, {0.f, -20.f}, {300.f, 100.f}).gameObject().AddComponent<DragEventSyn>();
        engine::RectTransformOf(*item)->anchorMin = engine::RectTransformOf(*item)->anchorMax = {0.5f, 1.f};
        engine::RectTransformOf(*item)->pivot = {0.5f, 1.f};
        Frames(1);
    }

    // A finger drag of `rise` canvas units upwards starting at `from` (screen pixels).
    float DragUp(glm::vec2 from, float rise) {
        // The result is the change in the content's position, so it does not depend on where the
        // content stood. The rise is subtracted from screen pixels unscaled, which the test
        // confirms by asserting that a rise of 150 scrolls by 150.
        const float before = content->anchoredPosition.y;
        // Sideways past the drag threshold first: a vertical list does not follow that part.
        const glm::vec2 started = from + glm::vec2(12.f, 0.f);
        events.PointerDown(from);
        events.PointerMove(started);
        events.PointerMove(started + glm::vec2(0.f, -rise));
        events.PointerUp(started + glm::vec2(0.f, -rise));
        return content->anchoredPosition.y - before;
    }

    engine::ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    DragEventSyn* item = nullptr;
};

TEST_P(DragEventSynTest, DragOnAnItemScrollsLikeADragOnTheBackground) {
    const bool linked = GetParam();
    if (linked) item->InitScrollRect(scroll);
    const glm::vec2 backgroundPoint = Screen({540.f, 860.f});
    // Guards the setup: the point must hit the list itself and not the item, or both drags would
    // test the same path.
    ASSERT_EQ(events.Raycast(backgroundPoint).gameObject.Get(), &scroll->gameObject());
    const float byBackground = DragUp(backgroundPoint, 150.f);
    ASSERT_NEAR(byBackground, 150.f, 1e-3f);

    // The second drag must start like the first. Putting the content back also returns the item to
    // its place, and StopMovement() keeps motion left from the first drag out of the second
    // measurement.
    content->anchoredPosition.y = 0.f;
    scroll->StopMovement();
    const glm::vec2 itemPoint = engine::RectTransformOf(*item)->ScreenCenter();
    ASSERT_EQ(events.Raycast(itemPoint).gameObject.Get(), &item->gameObject());
    const float byItem = DragUp(itemPoint, 150.f);
    if (linked) {
        EXPECT_FLOAT_EQ(byItem, byBackground) << "the item hands the drag to its scroll view";
    } else {
        EXPECT_EQ(byItem, 0.f) << "an item with no scroll view ignores the drag";
    }
}

// Bool() yields false and true, so the same body runs once without a scroll view set on the item
// and once with it.
INSTANTIATE_TEST_SUITE_P(ScrollViewSet, DragEventSynTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("Linked") : std::string("Unlinked"); });

}  // namespace
