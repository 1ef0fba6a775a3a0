/*
 * Runs the headless loop over a scene with one object and checks its frame count, clock and quit
 * handling. The fixture loads the scene and asks for full speed; each test then sets a frame
 * limit, runs the loop or the AppRunner, and reads the clock or the quit count.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/AppRunner.h"
#include "engine/platform/HeadlessLoop.h"

namespace {

// Asks to quit on a given frame, and notes the quit notice.
class Quitter : public engine::Behaviour {
    ENGINE_COMPONENT(Quitter)
public:
    // Zero means the game never asks to quit.
    uint64_t quitOnFrame = 0;
    int quitNotices = 0;
    void Update() override {
        if (quitOnFrame && engine::Time::frameCount() == quitOnFrame) engine::Application::Quit();
    }
    void OnApplicationQuit() override { ++quitNotices; }
};

class HeadlessLoopTest : public ::testing::Test {
protected:
    HeadlessLoopTest() {
        engine::Log::SetStderr(false);
        engine::SceneManager::Register(
            "HeadlessTest", [](engine::Scene&) { engine::GameObject::Create("Quitter").AddComponent<Quitter>(); });
        // Needs the registration above, and loads at once so that Find sees the object on the next
        // line.
        world.scenes().LoadSceneNow("HeadlessTest");
        quitter = engine::GameObject::Find("Quitter")->GetComponent<Quitter>();
        options.headless = true;
        options.maxSpeed = true;
    }
    // The setting is static and would otherwise stay off for later tests.
    ~HeadlessLoopTest() override { engine::Log::SetStderr(true); }

    engine::World world;
    engine::RunOptions options;
    Quitter* quitter = nullptr;
};

TEST_F(HeadlessLoopTest, StepsFixedSixtiethsUntilTheFrameLimit) {
    options.frames = 120;
    EXPECT_EQ(engine::HeadlessLoop(world, options).Run(), 0);
    EXPECT_EQ(world.clock().frameCount, 120u);
    // 120 steps of 1/60 second make 2 seconds, however fast the loop really ran.
    EXPECT_NEAR(world.clock().unscaledTime, 2.0, 1e-9);
    EXPECT_FLOAT_EQ(world.clock().unscaledDeltaTime, 1.f / 60.f);
}

TEST_F(HeadlessLoopTest, StopsAfterTheFrameInWhichTheGameQuits) {
    quitter->quitOnFrame = 7;
    // Far above frame 7, so only the quit can explain the early stop.
    options.frames = 1000;
    EXPECT_EQ(engine::HeadlessLoop(world, options).Run(), 0);
    EXPECT_EQ(world.clock().frameCount, 7u);
}

TEST_F(HeadlessLoopTest, RunnerTellsBehavioursTheApplicationQuits) {
    options.frames = 3;
    EXPECT_EQ(engine::AppRunner::Run(world, options), 0);
    EXPECT_EQ(quitter->quitNotices, 1);
}

TEST_F(HeadlessLoopTest, TheGameClockScaleAppliesOnTopOfTheFixedStep) {
    world.clock().timeScale = 0.5f;
    options.frames = 60;
    engine::HeadlessLoop(world, options).Run();
    // 60 steps make 1 second unscaled, and half of that at scale 0.5.
    EXPECT_NEAR(world.clock().time, 0.5, 1e-6);
    EXPECT_NEAR(world.clock().unscaledTime, 1.0, 1e-9);
}

}  // namespace
