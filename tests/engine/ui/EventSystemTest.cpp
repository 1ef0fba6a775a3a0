/*
 * Sends presses, moves, releases and submits through the event system and checks which objects
 * hear about them. The fixture puts one button at the canvas centre, and the tests lay covers,
 * parents, masks or further canvases around it. A raycast first picks the frontmost object that
 * accepts the point, then the event goes to a handler on that object or on one of its parents.
 * Probe components record what arrives, while buttonClicks counts what reaches the button's own
 * listener.
 */
#include "UiTestKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/RectMask2D.h"

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;

namespace uitest {
namespace {

// Lets rays through while `open` is false (a dragged icon).
class Gate : public engine::Behaviour, public engine::ICanvasRaycastFilter {
    ENGINE_COMPONENT(Gate)
public:
    // True accepts the hit, so a gate left at its default changes nothing.
    bool open = true;
    bool IsRaycastLocationValid(glm::vec2, const engine::Camera*) override { return open; }
};

// An image whose own hit test refuses every point.
class HollowImage : public Image {
    ENGINE_COMPONENT(HollowImage)
public:
    bool RaycastFilter(glm::vec2) const override { return false; }
};

// Fixture with a 300x100 button covering x 390..690 and y 910..1010. A point up to 50 units above
// or below the centre is therefore still on the button.
class EventSystemTest : public UiTest {
protected:
    // The member initialisers below have already run here, so the button exists when the listener
    // is attached. One frame passes before a test sends its first event.
    EventSystemTest() {
        button.onClick.AddListener([this] { ++buttonClicks; });
        Frames(1);
    }

    // Members are initialised in the order they are declared and each of these three needs the one
    // before it, so they must not be reordered.
    GameObject& canvas = MakeCanvas();
    Image& buttonImage = MakeImage("Button", canvas, {0, 0}, {300, 100});
    Button& button = buttonImage.gameObject().AddComponent<Button>();
    int buttonClicks = 0;
    const glm::vec2 centre = Screen({540, 960});
};

// Three of the rows give the ray one reason to pass through the cover, which then must reach the
// button behind; the first row gives none and the cover keeps the click.
TEST_F(EventSystemTest, ClickOnAnImageOverAButtonGoesToWhicheverTheRayStopsAt) {
    struct Case {
        const char* name;
        bool raycastTarget;
        bool gateOpen;
        bool hollow;
        bool imageGetsIt;
    };
    const Case cases[] = {
        {"raycast target", true, true, false, true},
        {"not a raycast target", false, true, false, false},
        {"component filter says no", true, false, false, false},
        {"graphic's own filter says no", true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A later sibling, so drawn (and hit) in front of the button.
        RectTransform& rt = MakeRect(std::string("Cover ") + c.name, canvas, {0, 0}, {300, 100});
        Image& cover = c.hollow ? static_cast<Image&>(rt.gameObject().AddComponent<HollowImage>())
                                : rt.gameObject().AddComponent<Image>();
        cover.raycastTarget = c.raycastTarget;
        rt.gameObject().AddComponent<Gate>().open = c.gateOpen;
        Probe& probe = rt.gameObject().AddComponent<Probe>();
        // The counter belongs to the fixture and would otherwise add up over the rows. The probe
        // is new in each row and starts empty.
        buttonClicks = 0;

        events.ClickAt(centre);
        EXPECT_EQ(probe.clickCounts.size(), c.imageGetsIt ? 1u : 0u);
        // Exactly one of the two gets the click, never both and never neither.
        EXPECT_EQ(buttonClicks, c.imageGetsIt ? 0 : 1);
        // A used cover must go away: the one from the first row accepts rays and would take the
        // clicks that later rows expect on the button.
        rt.gameObject().SetActive(false);
    }
}

TEST_F(EventSystemTest, AFilterAboveAnObjectLetsRaysThroughItsChildrenToo) {
    // The icon has no graphic of its own. The ray can only meet the image in its child, so a
    // refusal here shows that filters on parents are asked too.
    RectTransform& icon = MakeRect("Icon", canvas, {0, 0}, {300, 100});
    Gate& gate = icon.gameObject().AddComponent<Gate>();
    Image& select = MakeImage("Select", icon.gameObject(), {0, 0}, {300, 100});
    Probe& probe = select.gameObject().AddComponent<Probe>();

    gate.open = false;
    events.ClickAt(centre);
    EXPECT_TRUE(probe.clickCounts.empty());
    EXPECT_EQ(buttonClicks, 1);

    gate.open = true;
    events.ClickAt(centre);
    EXPECT_EQ(probe.clickCounts.size(), 1u);
    // Still 1 from the first click: with the gate open, the second one stops at the child image.
    EXPECT_EQ(buttonClicks, 1);
}

TEST_F(EventSystemTest, QuickSuccessiveClicksCountUpOnTheSameObjectOnly) {
    Probe& probe = button.gameObject().AddComponent<Probe>();
    // Spans y 1310..1410, well clear of the button, so a click there is plainly on another object.
    Image& other = MakeImage("Other", canvas, {0, 400}, {300, 100});
    Probe& otherProbe = other.gameObject().AddComponent<Probe>();

    events.ClickAt(centre);
    Frames(6);  // 0.1 s
    events.ClickAt(centre);
    Frames(6);
    events.ClickAt(centre);
    EXPECT_EQ(probe.clickCounts, (std::vector<int>{1, 2, 3}));

    // Too slow: counting starts again.
    world.Advance(0.5);
    events.ClickAt(centre);
    // Another object in between also starts again.
    events.ClickAt(Screen({540, 1360}));
    events.ClickAt(centre);
    // The fourth entry is 1 because of the half-second pause. The fifth is 1 although it follows
    // quickly, because the click on the other object came between.
    EXPECT_EQ(probe.clickCounts, (std::vector<int>{1, 2, 3, 1, 1}));
    EXPECT_EQ(otherProbe.clickCounts, (std::vector<int>{1}));
}

TEST_F(EventSystemTest, ClickCountsUseTheUnscaledClock) {
    Probe& probe = button.gameObject().AddComponent<Probe>();
    // Scaled time now stands still. A counter based on it would see no gap between the clicks and
    // report 1, 2 instead of 1, 1.
    engine::Time::SetTimeScale(0.f);
    events.ClickAt(centre);
    world.Advance(0.5);
    events.ClickAt(centre);
    EXPECT_EQ(probe.clickCounts, (std::vector<int>{1, 1}));
}

TEST_F(EventSystemTest, ReleaseElsewhereIsNoClick) {
    events.PointerDown(centre);
    // Nothing lies at this point, so the press and the release do not share an object.
    events.PointerUp(Screen({540, 200}));
    EXPECT_EQ(buttonClicks, 0);
    // Coming back before the release still counts: the release lands on the same object.
    events.PointerDown(centre);
    events.PointerMove(Screen({540, 200}));
    events.PointerUp(centre);
    // The pointer travelled 760 units each way, yet the press survives. Distance alone does not
    // cancel a click; a drag taken over by a handler does, as a later test shows.
    EXPECT_EQ(buttonClicks, 1);
}

TEST_F(EventSystemTest, ADragThatLeavesTheControlKeepsGoingToIt) {
    // The knob covers x 490..590 and y 510..610, so the move to y 700 is already outside it.
    Image& knob = MakeImage("Knob", canvas, {0, -400}, {100, 100});
    Probe& probe = knob.gameObject().AddComponent<Probe>();
    // A second probe, on the button the drag passes over, would show events leaking to whatever is
    // under the pointer.
    Probe& bystander = button.gameObject().AddComponent<Probe>();

    events.PointerDown(Screen({540, 560}));
    events.PointerMove(Screen({545, 560}));
    EXPECT_EQ(probe.beginDrags, 0) << "5 px is under the drag threshold";
    events.PointerMove(Screen({540, 700}));
    EXPECT_EQ(probe.beginDrags, 1);
    // Over the button now, far outside the knob.
    events.PointerMove(centre);
    events.PointerMove(Screen({900, 1800}));
    // The move that starts the drag also delivers a first drag event, so the moves to y 700, to
    // the centre and to {900, 1800} make three. The 5 px move counts for nothing.
    EXPECT_EQ(probe.drags, 3);
    EXPECT_EQ(probe.lastDragPosition, Screen({900, 1800}));
    EXPECT_EQ(bystander.beginDrags + bystander.drags, 0);
    events.PointerUp(centre);
    EXPECT_EQ(probe.endDrags, 1);
    // The release happens over the button but is reported to the knob that was pressed. Neither
    // object gets a click.
    EXPECT_EQ(probe.ups, 1);
    EXPECT_TRUE(probe.clickCounts.empty());
    EXPECT_EQ(buttonClicks, 0);
}

TEST_F(EventSystemTest, ADragTakenAboveCancelsThePressOfAButtonInside) {
    // A drag handler around the button (a list around its items).
    RectTransform& list = MakeRect("List", canvas, {0, 0}, {600, 600});
    Probe& listProbe = list.gameObject().AddComponent<Probe>();
    // Passing true keeps the button where it is on screen, so the centre still hits it inside its
    // new parent.
    button.transform().SetParent(&list, true);
    EXPECT_NE(list.rect().width, 0.f);

    events.PointerDown(centre);
    // The press belongs to the button at first. The list can only take over once the pointer has
    // moved past the drag threshold.
    EXPECT_EQ(button.currentSelectionState(), engine::Selectable::SelectionState::Pressed);
    events.PointerMove(centre + glm::vec2(0, -40));
    // 40 units off the centre is still on the button, so the release lands on the pressed object
    // and only the drag can explain the missing click.
    events.PointerUp(centre + glm::vec2(0, -40));
    EXPECT_EQ(listProbe.beginDrags, 1);
    EXPECT_EQ(listProbe.endDrags, 1);
    EXPECT_EQ(buttonClicks, 0);
    EXPECT_FALSE(button.isPointerDown());
}

TEST_F(EventSystemTest, EnterAndExitFollowThePointerAlongTheParents) {
    // The panel covers y 560..1360, so the point at y 1300 is inside its rectangle. It has no
    // graphic, and an empty rectangle is not hit.
    RectTransform& panel = MakeRect("Panel", canvas, {0, 0}, {800, 800});
    Probe& panelProbe = panel.gameObject().AddComponent<Probe>();
    button.transform().SetParent(&panel, true);

    events.PointerMove(Screen({540, 1300}));  // on nothing the panel draws
    EXPECT_EQ(panelProbe.enters, 0);
    events.PointerMove(centre);
    EXPECT_EQ(panelProbe.enters, 1) << "entering a child enters its parents";
    EXPECT_TRUE(button.isPointerInside());
    EXPECT_EQ(button.currentSelectionState(), engine::Selectable::SelectionState::Highlighted);
    events.PointerMove(Screen({540, 1300}));
    // The pointer is still within the panel's rectangle, but leaving the child also leaves the
    // parent that was entered through it.
    EXPECT_EQ(panelProbe.exits, 1);
    EXPECT_FALSE(button.isPointerInside());
}

TEST_F(EventSystemTest, HigherSortingOrderIsInFrontWhateverTheOrderOfCreation) {
    GameObject& top = MakeCanvas("Top", 5);
    Image& overlay = MakeImage("Overlay", top, {0, 0}, {300, 100});
    Probe& probe = overlay.gameObject().AddComponent<Probe>();
    GameObject& late = MakeCanvas("Late", 0);  // enabled last, but behind
    MakeImage("Behind", late, {0, 0}, {300, 100}).gameObject().AddComponent<Probe>();

    // Three canvases overlap at this point. The one with order 5 wins, although another was
    // created after it.
    EXPECT_EQ(events.Raycast(centre).gameObject.Get(), &overlay.gameObject());
    events.ClickAt(centre);
    EXPECT_EQ(probe.clickCounts.size(), 1u);
    // The new order counts for the very next raycast, with no frame in between. With this canvas
    // at the back, the image on the later canvas is hit and not the fixture's button.
    top.GetComponent<engine::Canvas>()->sortingOrder = -1;
    EXPECT_EQ(events.Raycast(centre).gameObject.Get()->name(), "Behind");
}

TEST_F(EventSystemTest, MasksClipHitsToTheirRectangle) {
    // The view covers y 1160..1360 and the item y 1010..1210, which leaves only y 1160..1210 both
    // drawn and clickable. The first click lies exactly on the view's lower edge, which counts as
    // inside.
    RectTransform& view = MakeRect("Viewport", canvas, {0, 300}, {200, 200});
    view.gameObject().AddComponent<engine::RectMask2D>();
    Image& item = MakeImage("Item", view.gameObject(), {0, -150}, {200, 200});  // lower half outside
    Probe& probe = item.gameObject().AddComponent<Probe>();

    events.ClickAt(Screen({540, 1160}));  // inside the view and the item
    events.ClickAt(Screen({540, 1090}));  // in the item, below the view
    EXPECT_EQ(probe.clickCounts.size(), 1u);
}

TEST_F(EventSystemTest, CodeClicksGoThroughRaycastsLikeAFinger) {
    auto* rt = button.GetComponent<RectTransform>();
    // The result tells whether the control really got the click, so a caller can notice that
    // something was in the way.
    EXPECT_TRUE(events.Click(*rt));
    EXPECT_EQ(buttonClicks, 1);

    Image& cover = MakeImage("Cover", canvas, {0, 0}, {600, 600});
    EXPECT_FALSE(events.Click(*rt)) << "a covered control cannot be clicked";
    EXPECT_EQ(buttonClicks, 1);
    // The cover is hidden first, so that the refusal below can only come from the button being
    // inactive.
    cover.gameObject().SetActive(false);
    button.gameObject().SetActive(false);
    EXPECT_FALSE(events.Click(*rt)) << "a hidden control cannot be clicked";
    EXPECT_EQ(buttonClicks, 1);
}

TEST_F(EventSystemTest, SubmitGoesToTheLastClickedSelectable) {
    events.Submit();
    EXPECT_EQ(buttonClicks, 0) << "nothing is selected yet";
    events.ClickAt(centre);
    EXPECT_EQ(events.currentSelectedGameObject(), &button.gameObject());
    events.Submit();
    // One click from the pointer and one from the submit, which acts on the object the pointer
    // click selected.
    EXPECT_EQ(buttonClicks, 2);
}

TEST_F(EventSystemTest, HandlersCanPassAnEventToTheNextHandlerAbove) {
    // An item that forwards its drags to the drag handler above it.
    class Forwarder : public engine::Behaviour, public engine::IBeginDragHandler, public engine::IDragHandler {
        ENGINE_COMPONENT(Forwarder)
    public:
        void OnBeginDrag(engine::PointerEventData& e) override {
            // The item is the nearest drag handler and would keep the drag to itself. Handing on
            // the same event data lets the list act as if it had been dragged directly.
            engine::ExecuteEvents::ExecuteOnParents(*this, e, &engine::IBeginDragHandler::OnBeginDrag);
        }
        void OnDrag(engine::PointerEventData& e) override {
            engine::ExecuteEvents::ExecuteOnParents(*this, e, &engine::IDragHandler::OnDrag);
        }
    };
    RectTransform& list = MakeRect("List", canvas, {0, 0}, {600, 600});
    Probe& listProbe = list.gameObject().AddComponent<Probe>();
    Image& item = MakeImage("Item", list.gameObject(), {0, 0}, {100, 100});
    item.gameObject().AddComponent<Forwarder>();

    events.Drag(centre, centre + glm::vec2(0, 100), 4);
    EXPECT_EQ(listProbe.beginDrags, 1);
    // The 100 units are covered in 4 moves of 25. The first is already past the threshold, so it
    // both begins the drag and counts as a drag.
    EXPECT_EQ(listProbe.drags, 4);
}

}  // namespace
}  // namespace uitest
