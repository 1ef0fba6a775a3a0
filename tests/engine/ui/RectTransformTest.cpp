/*
 * Checks how anchors, pivot, size and position turn into rectangles, first with a table of
 * hand-worked layouts and then for canvas scaling, rotation, reparenting, the setters and copied
 * templates. WorldRect is in canvas units with y upwards from the bottom left, ScreenRect is in
 * pixels with y downwards from the top, and rect() is measured from the object's own pivot.
 * Comparisons allow a small tolerance because the layout is computed in floats.
 */
#include "UiTestKit.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using engine::Canvas;
using engine::GameObject;
using engine::Rect;
using engine::RectTransform;

namespace uitest {
namespace {

std::string Show(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + ", " +
           std::to_string(r.height) + ")";
}

::testing::AssertionResult NearRect(const Rect& a, const Rect& b, float tol = 1e-3f) {
    // The tolerance is absolute and applies to each component on its own. A NaN in either
    // rectangle fails, since comparing with NaN is false.
    if (std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol && std::abs(a.width - b.width) <= tol &&
        std::abs(a.height - b.height) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Show(a) << " is not " << Show(b);
}

// One row of inputs with the rectangles they must give. The size is the parent's span between the
// anchors plus sizeDelta: stretched over 400x200 with {-20, -40} it is 380x160. The pivot sits at
// the matching fraction of that span, moved by anchoredPosition. For "middle half", the span is x
// 440..640, so a left pivot moved by 5 starts the rectangle at 445.
struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // Added on top of the anchored place: {3, 4} moves the centred box from 490, 935 to 493, 939.
    glm::vec3 localPosition;
    // Scales about the pivot and shows only in the world rectangle: 100x50 scaled by 2 covers
    // 200x100, while rect() stays 100x50.
    glm::vec3 localScale;
    Rect local;  // rect(), relative to the pivot
    Rect world;  // canvas units
};

// The parent panel is 400x200, centred on the 1080x1920 canvas: x 340..740, y 860..1060.
const LayoutCase kLayoutCases[] = {
    {"centred",
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {0, 0},
     {100, 50},
     {},
     {1, 1, 1},
     {-50, -25, 100, 50},
     {490, 935, 100, 50}},
    {"bottom-left corner",
     {0, 0},
     {0, 0},
     {0, 0},
     {10, 20},
     {100, 50},
     {},
     {1, 1, 1},
     {0, 0, 100, 50},
     {350, 880, 100, 50}},
    {"top-right corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -20},
     {100, 50},
     {},
     {1, 1, 1},
     {-100, -50, 100, 50},
     {630, 990, 100, 50}},
    {"stretched with margins",
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {0, 0},
     {-20, -40},
     {},
     {1, 1, 1},
     {-190, -80, 380, 160},
     {350, 880, 380, 160}},
    {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 30}, {}, {1, 1, 1}, {-200, -30, 400, 30}, {340, 1030, 400, 30}},
    {"middle half, left pivot",
     {.25f, .5f},
     {.75f, .5f},
     {0, .5f},
     {5, 0},
     {0, 20},
     {},
     {1, 1, 1},
     {0, -10, 200, 20},
     {445, 950, 200, 20}},
    {"extra local offset",
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {0, 0},
     {100, 50},
     {3, 4, 0},
     {1, 1, 1},
     {-50, -25, 100, 50},
     {493, 939, 100, 50}},
    {"scaled about a corner pivot",
     {0, 0},
     {0, 0},
     {0, 0},
     {0, 0},
     {100, 50},
     {},
     {2, 2, 1},
     {0, 0, 100, 50},
     {340, 860, 200, 100}},
};

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, AnchorsPivotSizeAndPositionGiveTheExpectedRects) {
    GameObject& canvas = MakeCanvas();
    RectTransform& panel = MakeRect("Panel", canvas, {0, 0}, {400, 200});
    // The rows all build on this panel, so the test stops here if it is misplaced instead of
    // failing once per row.
    ASSERT_TRUE(NearRect(panel.WorldRect(), {340, 860, 400, 200}));
    for (const auto& c : kLayoutCases) {
        SCOPED_TRACE(c.name);
        RectTransform& rt = MakeRect(c.name, panel.gameObject(), c.anchoredPosition, c.sizeDelta);
        // Changing the anchors leaves anchoredPosition and sizeDelta as they are; they are simply
        // read against the new anchors. That is why they can be given at creation, before the
        // anchors.
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.SetLocalPosition(c.localPosition);
        rt.SetLocalScale(c.localScale);
        EXPECT_TRUE(NearRect(rt.rect(), c.local));
        EXPECT_TRUE(NearRect(rt.WorldRect(), c.world));
        // With one pixel per unit the screen rect is the world rect flipped upside down.
        EXPECT_TRUE(NearRect(rt.ScreenRect(), {c.world.x, 1920 - c.world.yMax(), c.world.width, c.world.height}));
    }
}

// The expected scale is the smaller of width / 1080 and height / 1920, so the reference area
// always fits, and the canvas grows along the other axis. For 1920x1080 that is min(1.778, .5625)
// = .5625, and the canvas is 1920 / .5625 = 3413.33 wide and 1920 high.
TEST_F(RectTransformTest, CanvasScalesTheReferenceResolutionToFitTheScreen) {
    struct Case {
        glm::ivec2 screen;
        float scale;
        glm::vec2 canvasSize;
    };
    const Case cases[] = {
        {{1080, 1920}, 1.f, {1080, 1920}},           {{540, 960}, .5f, {1080, 1920}},
        {{1920, 1080}, .5625f, {3413.333f, 1920}},   {{1080, 2400}, 1.f, {1080, 2400}},
        {{720, 1920}, 720.f / 1080.f, {1080, 2880}},
    };
    GameObject& canvas = MakeCanvas();
    RectTransform& corner = MakeRect("TopRight", canvas, {0, 0}, {100, 100});
    corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        // The screen size is shared by all canvases and changes here after the canvas and its
        // child were built, so existing layouts have to follow a resize.
        Canvas::SetScreenSize(c.screen.x, c.screen.y);
        EXPECT_NEAR(Canvas::ScaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(Canvas::CanvasSize().x, c.canvasSize.x, 1e-2f);
        EXPECT_NEAR(Canvas::CanvasSize().y, c.canvasSize.y, 1e-2f);
        // The canvas has its pivot in the middle, so its own rectangle starts at minus half its
        // size.
        EXPECT_TRUE(NearRect(canvas.GetComponent<RectTransform>()->rect(),
                             {-c.canvasSize.x / 2, -c.canvasSize.y / 2, c.canvasSize.x, c.canvasSize.y}, 1e-2f));
        // Anchored to the top-right corner, it stays in the screen's top-right corner.
        EXPECT_TRUE(
            NearRect(corner.ScreenRect(), {c.screen.x - 100 * c.scale, 0, 100 * c.scale, 100 * c.scale}, 1e-2f));
    }
}

TEST_F(RectTransformTest, ScreenPointsMapIntoTurnedRectangles) {
    GameObject& canvas = MakeCanvas();
    RectTransform& rt = MakeRect("Turned", canvas, {0, 0}, {200, 100});
    // A positive angle about z turns counter-clockwise, so the local x axis points up. The 200x100
    // rectangle now covers x 490..590 and y 860..1060.
    rt.SetLocalEulerAngles({0, 0, 90});
    glm::vec2 local;
    // 40 units above the centre lies along the turned rectangle's x axis.
    ASSERT_TRUE(rt.ScreenPointToLocalPoint(Screen({540, 1000}), local));
    EXPECT_NEAR(local.x, 40.f, 1e-3f);
    EXPECT_NEAR(local.y, 0.f, 1e-3f);
    // 80 above the centre is inside only because of the turn: the half height is now 100 and was
    // 50 before.
    EXPECT_TRUE(rt.ContainsScreenPoint(Screen({540, 1040})));
    // 80 to the right is outside: the turned rectangle is only 100 wide on screen.
    EXPECT_FALSE(rt.ContainsScreenPoint(Screen({620, 960})));
    EXPECT_TRUE(rt.ContainsScreenPoint(Screen({580, 960})));
}

TEST_F(RectTransformTest, ReparentingKeepsTheRectangleWhereItIsOnScreen) {
    GameObject& canvas = MakeCanvas();
    RectTransform& left = MakeRect("Left", canvas, {-300, 0}, {300, 300});
    RectTransform& right = MakeRect("Right", canvas, {300, 400}, {200, 200});
    RectTransform& item = MakeRect("Item", left.gameObject(), {20, -30}, {80, 80});
    // Anchoring to the parent's top-left corner makes the case harder: the two parents differ in
    // size and place, so the same anchoredPosition would put the item elsewhere after the move.
    item.anchorMin = item.anchorMax = {0, 1};
    // Taken after the anchors are changed, because that change itself moves the item.
    const Rect before = item.WorldRect();
    item.SetParent(&right, true);
    EXPECT_TRUE(NearRect(item.WorldRect(), before));
    // Moving to the world position of the new parent puts the pivot on the parent's pivot.
    item.SetPosition(right.position());
    // The new parent's centre is 540 + 300 = 840 and 960 + 400 = 1360. The item's pivot is its
    // middle, so half of 80 is taken off each.
    EXPECT_TRUE(NearRect(item.WorldRect(), {840 - 40, 1360 - 40, 80, 80}));
}

TEST_F(RectTransformTest, OffsetsAndSizeSettersKeepTheAnchors) {
    GameObject& canvas = MakeCanvas();
    RectTransform& panel = MakeRect("Panel", canvas, {0, 0}, {400, 200});
    RectTransform& rt = MakeRect("Child", panel.gameObject(), {0, 0}, {0, 0});
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    // With stretched anchors the offsets are margins from the parent's corners: x runs from 340 +
    // 10 to 740 - 30 and y from 860 + 20 to 1060 - 40, which gives 360x140.
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    EXPECT_TRUE(NearRect(rt.WorldRect(), {350, 880, 360, 140}));
    // Axis 1 is the vertical one. The anchors still span the full 200 units of the parent, so the
    // height of 50 has to come from sizeDelta.
    rt.SetSizeWithCurrentAnchors(1, 50);
    EXPECT_NEAR(rt.rect().height, 50.f, 1e-3f);
    EXPECT_EQ(rt.anchorMax, glm::vec2(1, 1));
}

TEST_F(RectTransformTest, CopiesOfATemplateKeepTheirLayout) {
    GameObject& canvas = MakeCanvas();
    auto tmpl = GameObject::CreateDetached("Panel");
    auto& root = tmpl->AddComponent<RectTransform>();
    // The root has no parent to fill yet. The copy fills the canvas it is put under, which places
    // the badge's anchor at 1080, 1920.
    root.StretchToParent();
    GameObject& child = GameObject::Create("Badge", &tmpl->transform());
    auto& rt = child.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {1, 1};
    rt.anchoredPosition = {-10, -20};
    rt.sizeDelta = {100, 50};
    rt.SetLocalPosition({3, 4, 0});
    rt.SetLocalScale({2, 2, 1});

    GameObject& copy = engine::Instantiate(*tmpl, &canvas.transform());
    auto* badge = copy.transform().Find("Badge")->gameObject().GetComponent<RectTransform>();
    // The next check dereferences the pointer, so the test must not go on without it.
    ASSERT_NE(badge, nullptr) << "the copy keeps the RectTransform type";
    // Anchored position and local offset both survive the copy and put the top-right pivot at
    // 1073, 1904. The scale of 2 makes the box 200x100, reaching left and down from there.
    EXPECT_TRUE(NearRect(badge->WorldRect(), {1080 - 10 + 3 - 200, 1920 - 20 + 4 - 100, 200, 100}));
}

}  // namespace
}  // namespace uitest
