/*
 * Drags a 1200-unit list inside a 400-unit view and lets frames pass, checking where the content
 * ends up, how fast it moves and which events it raises. The content's anchoredPosition.y is the
 * scrolled distance, from 0 at the top to 1200 - 400 = 800 at the bottom, while the normalized
 * position runs the other way, from 1 to 0. DragBy works in screen pixels, where y grows
 * downwards, so a negative y moves the finger and the content up.
 */
#include "UiTestKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using engine::GameObject;
using engine::RectTransform;
using engine::ScrollRect;

namespace uitest {
namespace {

// A vertical list: a 400x400 view at the canvas centre (canvas y 760..1160) and a
// 1200-high content hanging from the view's top.
class ScrollRectTest : public UiTest {
protected:
    ScrollRectTest() {
        // Rays only hit graphics, so this image gives a drag on the empty background something to
        // start on.
        view.gameObject().AddComponent<engine::Image>();
        scroll.horizontal = false;
        viewport.StretchToParent();
        viewport.gameObject().AddComponent<engine::RectMask2D>();
        // Anchored to the full width of the viewport's top edge with the pivot at the content's
        // own top, so anchoredPosition.y is 0 at the start and grows as the list scrolls.
        content.anchorMin = {0, 1};
        content.anchorMax = {1, 1};
        content.pivot = {0.5f, 1};
        content.sizeDelta = {0, 1200};
        scroll.content = &content;
        scroll.viewport = &viewport;
        scroll.onValueChanged.AddListener([this](glm::vec2 p) { positions.push_back(p); });
        Frames(1);
    }

    // Drags at a steady pace, one move per frame, and releases.
    void DragBy(glm::vec2 screenDelta, int frames, bool release = true) {
        glm::vec2 at = start;
        events.PointerDown(at);
        for (int i = 1; i <= frames; ++i) {
            // Worked out from the start point at every step, so rounding does not add up and the
            // last move lands on the full distance.
            at = start + screenDelta * (static_cast<float>(i) / frames);
            events.PointerMove(at);
            // A frame after each move gives the drag a duration; without it there would be no
            // speed for the list to glide on with.
            Frames(1);
        }
        // The release is at the last point reached and adds no distance. With release false the
        // pointer stays down and the caller has to lift it.
        if (release) events.PointerUp(at);
    }

    // Each object is built under the one before, and the constructor uses them all, so the order
    // of these members matters.
    GameObject& canvas = MakeCanvas();
    RectTransform& view = MakeRect("Scroll View", canvas, {0, 0}, {400, 400});
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    RectTransform& viewport = MakeRect("Viewport", view.gameObject(), {0, 0}, {0, 0});
    RectTransform& content = MakeRect("Content", viewport.gameObject(), {0, 0}, {0, 0});
    std::vector<glm::vec2> positions;
    const glm::vec2 start = Screen({540, 960});
};

TEST_F(ScrollRectTest, DraggingMovesTheContentAndRaisesValueChanged) {
    ASSERT_NEAR(scroll.verticalNormalizedPosition(), 1.f, 1e-4f) << "starts at the top";
    // Without inertia the content stays where the finger leaves it, which makes the exact distance
    // testable.
    scroll.inertia = false;
    // Finger up by 200 px: the content follows it up.
    DragBy({0, -200}, 10);
    // The full 200 arrives, so the part of the way below the drag threshold is not lost.
    EXPECT_NEAR(content.anchoredPosition.y, 200.f, 1e-3f);
    EXPECT_EQ(content.anchoredPosition.x, 0.f);
    ASSERT_FALSE(positions.empty());
    EXPECT_NEAR(positions.back().y, 0.75f, 1e-4f) << "200 of the 800 hidden units";
    const size_t raised = positions.size();
    Frames(30);
    EXPECT_EQ(positions.size(), raised) << "no movement, no event";
    EXPECT_NEAR(content.anchoredPosition.y, 200.f, 1e-3f);
}

TEST_F(ScrollRectTest, ElasticityPullsContentBackFromPastTheEdge) {
    // Pulling down from the top stretches less than the finger moves...
    DragBy({0, 150}, 10, false);
    // Negative means the content's top has been pulled below the top of the view.
    const float stretched = content.anchoredPosition.y;
    EXPECT_LT(stretched, -10.f);
    EXPECT_GT(stretched, -150.f);
    events.PointerUp(start + glm::vec2(0, 150));
    // ...and lets go back to the edge, also while the game is paused.
    engine::Time::SetTimeScale(0.f);
    // Six frames catch the content on its way back, closer to the edge but not there yet; the 60
    // after them let it settle.
    Frames(6);
    EXPECT_GT(content.anchoredPosition.y, stretched);
    EXPECT_LT(content.anchoredPosition.y, 0.f);
    Frames(60);
    EXPECT_NEAR(content.anchoredPosition.y, 0.f, 1e-3f);
    EXPECT_NEAR(positions.back().y, 1.f, 1e-4f);
}

TEST_F(ScrollRectTest, ReleasedContentGlidesAndSlowsDown) {
    DragBy({0, -120}, 4);
    const float released = content.anchoredPosition.y;
    // The content is exactly under the finger at release, so what it gains from here on is the
    // glide. It was moving 30 units per frame.
    ASSERT_NEAR(released, 120.f, 1e-3f);
    Frames(1);
    const float v1 = scroll.velocity().y;
    EXPECT_GT(v1, 100.f);
    Frames(30);
    EXPECT_GT(content.anchoredPosition.y, released + 20.f);
    EXPECT_LT(scroll.velocity().y, v1);
    // A finger on the gliding list stops it.
    events.PointerDown(start);
    EXPECT_EQ(scroll.velocity(), glm::vec2(0.f));
    events.PointerUp(start);
}

TEST_F(ScrollRectTest, ClampedContentNeverPassesTheEdge) {
    scroll.movementType = ScrollRect::MovementType::Clamped;
    DragBy({0, 150}, 10);
    EXPECT_NEAR(content.anchoredPosition.y, 0.f, 1e-3f);
    // Far more than the 800 units there are to scroll, and the finger ends outside the view. The
    // frames after it show that leftover speed does not push the content past the end either.
    DragBy({0, -2000}, 10);
    Frames(60);
    EXPECT_NEAR(content.anchoredPosition.y, 800.f, 1e-3f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.f, 1e-4f);
}

TEST_F(ScrollRectTest, NormalizedPositionPlacesTheContent) {
    // Pairs of normalized position and expected offset, which is (1 - position) * 800: for .25
    // that is .75 * 800 = 600.
    const float cases[][2] = {{1.f, 0.f}, {0.f, 800.f}, {0.5f, 400.f}, {0.25f, 600.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        scroll.SetVerticalNormalizedPosition(c[0]);
        EXPECT_NEAR(content.anchoredPosition.y, c[1], 1e-3f);
        EXPECT_NEAR(scroll.verticalNormalizedPosition(), c[0], 1e-4f);
    }
}

TEST_F(ScrollRectTest, ItemsThatPassDragsOnScrollTheListAndLoseTheirClick) {
    // An item like this is the nearest drag handler and would block scrolling. It passes on the
    // begin, drag and end events alike, so the list sees a complete drag.
    class DragPasser : public engine::Behaviour,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
        ENGINE_COMPONENT(DragPasser)
    public:
        void OnBeginDrag(engine::PointerEventData& e) override {
            engine::ExecuteEvents::ExecuteOnParents(*this, e, &engine::IBeginDragHandler::OnBeginDrag);
        }
        void OnDrag(engine::PointerEventData& e) override {
            engine::ExecuteEvents::ExecuteOnParents(*this, e, &engine::IDragHandler::OnDrag);
        }
        void OnEndDrag(engine::PointerEventData& e) override {
            engine::ExecuteEvents::ExecuteOnParents(*this, e, &engine::IEndDragHandler::OnEndDrag);
        }
    };
    scroll.inertia = false;
    engine::Image& item = MakeImage("Item", content.gameObject(), {0, -200}, {300, 100});
    // Hung from the content's top edge at y 1160, an offset of -200 puts the item's centre at y
    // 960, which is where DragBy presses.
    item.GetComponent<RectTransform>()->anchorMin = item.GetComponent<RectTransform>()->anchorMax = {0.5f, 1};
    auto& button = item.gameObject().AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    item.gameObject().AddComponent<DragPasser>();
    Frames(1);
    // Makes sure the drag begins on the item; on the background the test would pass without any
    // forwarding.
    ASSERT_EQ(events.Raycast(start).gameObject.Get(), &item.gameObject());

    DragBy({0, -100}, 5);
    EXPECT_NEAR(content.anchoredPosition.y, 100.f, 1e-3f) << "as far as a drag on the background goes";
    // The item moves along with the finger, so the release is still over it. The click is lost
    // because the drag began, not because the pointer left.
    EXPECT_EQ(clicks, 0);
    // The item's centre has moved up by 100, from y 960 to 1060.
    events.ClickAt(Screen({540, 1060}));
    EXPECT_EQ(clicks, 1) << "the moved item still clicks where it now is";
}

}  // namespace
}  // namespace uitest
