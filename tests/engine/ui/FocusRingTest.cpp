/*
 * Renders two buttons and a focus ring to a small frame and reads single pixels to tell whether
 * the ring is drawn and around which button. The constructor sets the screen size first, then
 * builds the canvas, the buttons and the ring. The test changes the focus through the event
 * system, steps the world and renders before it reads pixels; a read without a new render would
 * see the previous picture.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/RenderTestKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace rendertest {
namespace {

// Two grey buttons side by side on a 270 × 480 frame (four canvas units a pixel).
class FocusRingTest : public RenderTest {
protected:
    FocusRingTest() {
        width = 270;
        height = 480;
        engine::Canvas::SetScreenSize(width, height);
        engine::GameObject& root = engine::GameObject::Create("Canvas");
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>();
        for (float x : {140.f, 640.f}) {
            auto& rt = engine::RectTransform::Create(root.transform(), x < 500 ? "Left" : "Right", {0.f, 0.f},
                                                     {x, 900.f}, {300.f, 120.f});
            // With the pivot at the corner, x is the button's left edge, which LeftOf counts from;
            // the buttons span 140 to 440 and 640 to 940.
            rt.pivot = {0.f, 0.f};
            rt.gameObject().AddComponent<engine::Image>().color = glm::vec4(0.5f, 0.5f, 0.5f, 1.f);
            rt.gameObject().AddComponent<engine::Button>();
        }
        ring = &engine::FocusRing::Spawn();
    }
    // A pixel inside the ring's bright band left of a button, mid-height.
    Color LeftOf(float x) {
        // Three quarters of the way out across the band, beyond the gap; 960 is the button's
        // middle, 900 + 120 / 2.
        const glm::vec2 p =
            engine::Canvas::CanvasToScreen({x - engine::FocusRing::kGap - engine::FocusRing::kBand * 0.75f, 960.f});
        return Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    engine::FocusRing* ring = nullptr;
};

TEST_F(FocusRingTest, IsDrawnAroundTheFocusedControlOnlyWhileTheFocusShows) {
    world.Step(1.0 / 60);
    Render();
    EXPECT_FALSE(ring->shown());
    EXPECT_TRUE(Near(LeftOf(140.f), kBackground, 8)) << "a ring before any key: " << Describe(LeftOf(140.f));

    auto& events = engine::EventSystem::Current();
    events.Navigate(engine::EventSystem::MoveDirection::Right);
    ASSERT_EQ(events.currentSelectedGameObject()->name(), "Left") << "the first move only shows where it starts";
    world.Step(1.0 / 60);
    Render();
    EXPECT_TRUE(ring->shown());
    const Color c = LeftOf(140.f);
    // High red and green with low blue also rule out the grey of the buttons, where the three are
    // equal.
    EXPECT_GT(c.r, 200) << Describe(c);
    EXPECT_GT(c.g, 170) << Describe(c);
    EXPECT_LT(c.b, 120) << "the bright band is gold: " << Describe(c);

    events.Navigate(engine::EventSystem::MoveDirection::Right);
    world.Step(1.0 / 60);
    Render();
    EXPECT_EQ(events.currentSelectedGameObject()->name(), "Right");
    EXPECT_TRUE(Near(LeftOf(140.f), kBackground, 8)) << "the ring stayed behind";
    EXPECT_GT(LeftOf(640.f).r, 200);

    // A press with the mouse hides it.
    events.PointerDown({10.f, 10.f});
    // Ten pixels are 40 canvas units, left of the first button at 140, so the press meets neither
    // button.
    events.PointerUp({10.f, 10.f});
    world.Step(1.0 / 60);
    Render();
    EXPECT_FALSE(ring->shown());
    EXPECT_TRUE(Near(LeftOf(640.f), kBackground, 8));
}

}  // namespace
}  // namespace rendertest
