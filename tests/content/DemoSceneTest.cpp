/*
 * Loads the demo scene in a world of its own and checks its button, its turning cup and the
 * picture it draws. The fixture registers and loads the scene, sets a 540 by 960 screen and takes
 * one step, so each test starts from a scene that has already run a frame. The tests find objects
 * by name and drive time themselves through the world.
 */
#include <gtest/gtest.h>

#include "content/DemoCup.h"
#include "content/DemoScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderTestKit.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace {

class DemoSceneTest : public ::testing::Test {
protected:
    DemoSceneTest() {
        engine::Log::SetStderr(false);
        content::DemoScene::Register();
        EXPECT_TRUE(world.scenes().LoadSceneNow("Demo"));
        engine::Canvas::SetScreenSize(540, 960);
        world.Step(1.0 / 60.0);
    }
    ~DemoSceneTest() override { engine::Log::SetStderr(true); }

    // Looks the object up by name on each call, so the scene must hold a "Liquid" with a
    // MeshRenderer.
    engine::MeshRenderer& Liquid() { return *engine::GameObject::Find("Liquid")->GetComponent<engine::MeshRenderer>(); }

    // Declared before the world, so it is capturing before the world is built and outlives it.
    engine::LogCapture log;
    engine::World world;
};

TEST_F(DemoSceneTest, TheButtonChangesTheCupsColour) {
    const glm::vec4 before = Liquid().material().color();
    auto* button = engine::RectTransformOf(*engine::GameObject::Find("ColorButton")->GetComponent<engine::Transform>());
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(engine::EventSystem::Current().Click(*button)) << "the button is on screen and not covered";
    world.Step(1.0 / 60.0);
    EXPECT_NE(Liquid().material().color(), before);
    // The message after << is evaluated only on failure, so front() is never called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(DemoSceneTest, TheCupTurnsAndItsLiquidSloshes) {
    engine::Transform& cup = engine::GameObject::Find("Cup")->transform();
    const float startAngle = cup.localEulerAngles().y;
    world.Advance(0.5);
    // Half a second at 40 degrees a second gives 20. The difference isn't wrapped at 360, so the
    // start angle must leave room for the turn.
    EXPECT_NEAR(cup.localEulerAngles().y - startAngle, 20.f, 1.f) << "40 degrees a second";
    EXPECT_TRUE(Liquid().material().liquid());
    EXPECT_NE(Liquid().material().GetFloat("_WobbleX"), 0.f);
}

TEST_F(DemoSceneTest, RendersTheCupBetweenTitleAndButton) {
    // The target has the same size as the screen set in the fixture, so pixel (270, 480) is the
    // centre of the layout.
    engine::OffscreenRenderer target(540, 960, rendertest::TestFont());
    ASSERT_TRUE(target.ok()) << target.error();
    target.Render();
    auto bright = [](engine::OffscreenRenderer::Pixel p) { return p.r + p.g + p.b; };
    // The liquid in the middle is blue; the button near the bottom is red.
    const auto middle = target.PixelAt(270, 480);
    // The channels must differ by a margin, so a grey or white pixel can't pass for blue.
    EXPECT_GT(middle.b, middle.r + 40) << int(middle.r) << "," << int(middle.g) << "," << int(middle.b);
    const auto button = target.PixelAt(140, 810);
    EXPECT_GT(button.r, button.b + 80);
    EXPECT_GT(bright(target.PixelAt(270, 480)), bright(target.PixelAt(5, 5)));
}

}  // namespace
