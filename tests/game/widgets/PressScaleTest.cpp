/*
 * Drives a press-to-shrink control with pointer events and stepped frames, then checks the image's
 * local scale. Each Hold(0.2) steps 0.2 / (1/60) = 12 frames, enough for the scale to settle.
 */
#include <gtest/gtest.h>

#include "WidgetTestKit.h"
#include "engine/ui/Button.h"
#include "game/widgets/PressScale.h"

namespace widgettest {
namespace {

class PressScaleTest : public WidgetTest {};

}  // namespace

TEST_F(PressScaleTest, AHeldControlSinksAndSpringsBackWhenLetGo) {
    engine::GameObject& canvas = MakeCanvas();
    engine::Image& image = MakeImage("Button", canvas.transform(), {0, 0}, {400, 200});
    image.gameObject().AddComponent<engine::Button>();
    auto& press = image.gameObject().AddComponent<PressScale>();
    Frames(1);
    const glm::vec2 centre = Screen({540, 960});
    events.PointerDown(centre);
    Hold(0.2);
    EXPECT_TRUE(press.pressed());
    EXPECT_NEAR(image.transform().localScale().x, press.pressedScale, 1e-4f) << "all the way in";
    events.PointerUp(centre);
    Hold(0.2);
    EXPECT_FALSE(press.pressed());
    EXPECT_NEAR(image.transform().localScale().x, 1.f, 1e-4f) << "back out";
    // A finger that slides off lets go too, and a paused game still presses.
    world.clock().timeScale = 0.f;
    events.PointerDown(centre);
    Hold(0.2);
    // With timeScale at 0 an animation on scaled time would still be at 1 here.
    EXPECT_LT(image.transform().localScale().x, 1.f);
    // Canvas point (100, 100) lies outside the 400x200 image, which covers x 340 to 740 and y 860
    // to 1060.
    events.PointerMove(Screen({100, 100}));
    Hold(0.2);
    EXPECT_NEAR(image.transform().localScale().x, 1.f, 1e-4f);
}

}  // namespace widgettest
