/*
 * Runs the window loop on SDL's dummy video driver and checks it from inside the game. A probe
 * component in the loaded scene reads the window during its Update and pushes SDL events on chosen
 * frames, and the tests read its fields and the world's clock after Run returns. Frame numbers
 * must be set on the probe before Run. The program tests at the end start the real game without a
 * display, once expecting a window error and once running headless.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "PlatformTestKit.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/WindowLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTestKit.h"
#include "engine/ui/Canvas.h"

namespace platformtest {
namespace {

// Looks at the window from inside the game: what the last frame showed, and pushes a
// close request on a chosen frame.
class WindowProbe : public engine::Behaviour {
    ENGINE_COMPONENT(WindowProbe)
public:
    // Zero switches each of these three frame triggers off.
    uint64_t closeOnFrame = 0;
    uint64_t resizeOnFrame = 0;
    uint64_t blurOnFrame = 0;
    int resumes = 0;
    SDL_Color shown{0, 0, 0, 0};
    glm::ivec2 windowSize{0};
    int pauses = 0;
    void Update() override {
        // The window is looked up on every update because the loop, and not the test, creates it.
        if (SDL_Window* w = FindWindow()) {
            SDL_GetWindowSize(w, &windowSize.x, &windowSize.y);
            // During the first frame's Update nothing has been presented yet, so reading starts
            // with the second. What is read is thus the picture of an earlier frame.
            if (SDL_Surface* s = SDL_GetWindowSurface(w); s && engine::Time::frameCount() > 1) {
                SDL_LockSurface(s);
                // Takes the pixel in the middle. Rows are stepped by pitch, which is in bytes and
                // may be larger than the width times four, and the factor 4 relies on a 32-bit
                // surface.
                const Uint32 p = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                                  (s->h / 2) * s->pitch + (s->w / 2) * 4);
                SDL_UnlockSurface(s);
                SDL_GetRGBA(p, s->format, &shown.r, &shown.g, &shown.b, &shown.a);
            }
        }
        if (resizeOnFrame && engine::Time::frameCount() == resizeOnFrame)
            if (SDL_Window* w = FindWindow()) SDL_SetWindowSize(w, 270, 480);
        // Focus is lost on the chosen frame and regained two frames later, so one number describes
        // the whole interruption.
        if (blurOnFrame &&
            (engine::Time::frameCount() == blurOnFrame || engine::Time::frameCount() == blurOnFrame + 2)) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event =
                engine::Time::frameCount() == blurOnFrame ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
            SDL_PushEvent(&e);
        }
        // The event goes into SDL's queue and is not acted on here. The loop sees it when it next
        // reads its input.
        if (closeOnFrame && engine::Time::frameCount() == closeOnFrame) {
            SDL_Event e{};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        }
    }
    void OnApplicationPause(bool paused) override { (paused ? pauses : resumes) += 1; }

    // SDL offers no list of windows, so small ids are tried in turn and the first window found is
    // returned, or null if there is none.
    static SDL_Window* FindWindow() {
        for (Uint32 id = 1; id < 1000; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
        return nullptr;
    }
};

class WindowLoopTest : public ::testing::Test {
protected:
    WindowLoopTest() {
        engine::Log::SetStderr(false);
        // This has to be set before SDL's video starts, and it replaces a value already in the
        // environment. It stays set for this process after the test.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        engine::SceneManager::Register("WindowTest", [](engine::Scene&) {
            auto& cam = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
            cam.backgroundColor = glm::vec4(1, 0, 0, 1);
            engine::GameObject::Create("Probe").AddComponent<WindowProbe>();
        });
        world.scenes().LoadSceneNow("WindowTest");
        // The component belongs to the loaded scene and the fixture keeps a plain pointer to it,
        // so loading another scene would leave the pointer stale.
        probe = engine::GameObject::Find("Probe")->GetComponent<WindowProbe>();
        options.maxSpeed = true;  // no pacing: the test needs no real time
    }
    ~WindowLoopTest() override { engine::Log::SetStderr(true); }

    engine::LogCapture log;
    engine::World world;
    engine::RunOptions options;
    WindowProbe* probe = nullptr;
};

TEST_F(WindowLoopTest, OpensTheWindowAndPresentsFrames) {
    options.frames = 4;
    options.width = 180;
    options.height = 320;
    ASSERT_EQ(engine::WindowLoop(world, options, rendertest::TestFont()).Run(), 0)
        << (log.lines().empty() ? "" : log.lines().back());
    EXPECT_EQ(world.clock().frameCount, 4u);
    EXPECT_EQ(probe->windowSize, glm::ivec2(180, 320));
    EXPECT_EQ(engine::Canvas::ScreenSize(), glm::ivec2(180, 320));
    EXPECT_EQ(probe->shown.r, 255) << "the camera's red background reached the window";
    // Red alone at 255 would also be true of white, so the green channel is checked too.
    EXPECT_EQ(probe->shown.g, 0);
}

TEST_F(WindowLoopTest, ClosingTheWindowEndsTheLoopAfterThatFrame) {
    // The limit of 100 is a safeguard. A loop that ignored the close request would stop there and
    // fail the frame count.
    options.frames = 100;
    probe->closeOnFrame = 2;
    ASSERT_EQ(engine::WindowLoop(world, options, rendertest::TestFont()).Run(), 0);
    EXPECT_EQ(world.clock().frameCount, 3u) << "the close arrives with the next frame's input";
    EXPECT_TRUE(world.quitRequested);
}

TEST_F(WindowLoopTest, AResizedWindowResizesTheCanvasAndKeepsDrawing) {
    options.frames = 6;
    // Resizing on frame 2 of 6 leaves frames in which the new size can reach the probe, the canvas
    // and the window surface.
    probe->resizeOnFrame = 2;
    ASSERT_EQ(engine::WindowLoop(world, options, rendertest::TestFont()).Run(), 0);
    EXPECT_EQ(probe->windowSize, glm::ivec2(270, 480));
    EXPECT_EQ(engine::Canvas::ScreenSize(), glm::ivec2(270, 480));
    EXPECT_EQ(probe->shown.r, 255) << "frames after the resize still reach the window";
}

TEST_F(WindowLoopTest, LosingFocusPausesTheApplicationAndHoldsTheClockUntilItIsBack) {
    options.frames = 8;
    probe->blurOnFrame = 2;
    ASSERT_EQ(engine::WindowLoop(world, options, rendertest::TestFont()).Run(), 0);
    EXPECT_EQ(probe->pauses, 1);
    EXPECT_EQ(probe->resumes, 1);
    // Lost in frame 3's input, back in frame 5's: frames 4 and 5 move no clock.
    EXPECT_NEAR(world.clock().time, 6.0 / 60.0, 1e-6);
    // Eight frames less the two held ones give 6/60 = 0.1 seconds. The unscaled clock must match,
    // so the hold is not just a time scale of zero.
    EXPECT_NEAR(world.clock().unscaledTime, 6.0 / 60.0, 1e-6);
}

class WindowProgramNoDisplay : public ::testing::TestWithParam<const char*> {};

TEST_P(WindowProgramNoDisplay, FailsSayingHowToRunHeadless) {
    const ProcessResult r =
        RunGame(std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + GetParam(), "--frames 1");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("Cannot open a window"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("xvfb-run"), std::string::npos) << r.output;
}

// SDL picking a driver itself falls back to an invisible one; that must not count as a window.
INSTANTIATE_TEST_SUITE_P(Drivers, WindowProgramNoDisplay, ::testing::Values("SDL_VIDEODRIVER=x11", ""),
                         [](const auto& info) { return std::string(*info.param ? "X11" : "AnyDriver"); });

TEST(HeadlessProgram, RunsTheFramesAndExitsCleanly) {
    const ProcessResult r = RunGame("env -u DISPLAY", "--headless --frames 30");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace
}  // namespace platformtest
