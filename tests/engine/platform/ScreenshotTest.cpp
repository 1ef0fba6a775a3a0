/*
 * Tests the run that plays a world until a chosen moment and writes that frame as a PNG. The first
 * group calls ScreenshotRun in this process on a small scene whose box changes colour with the
 * clock, then reads the picture, the clock and the captured log. The second group starts the real
 * game binary through RunGame and checks its exit code, its output and the files it leaves, mostly
 * to pin down how fonts are found and refused. Those runs write into temporary directories that
 * the test makes.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "PlatformTestKit.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/ScreenshotRun.h"
#include "engine/render/Camera.h"
#include "engine/render/FontFace.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTestKit.h"

namespace platformtest {
namespace {

// Turns the box from red to blue at one second of game time, so the picture shows
// which frame was taken.
class ColourClock : public engine::Behaviour {
    ENGINE_COMPONENT(ColourClock)
public:
    // Zero means off here and in holdOnFrame. The quit check in Update uses >=, so Quit is called
    // on each later frame too if the run goes on.
    uint64_t quitOnFrame = 0;
    // On this frame: a log line, and the clock held still (a screen that stops the game).
    uint64_t holdOnFrame = 0;
    void Update() override {
        if (holdOnFrame && engine::Time::frameCount() == holdOnFrame) {
            engine::Log::Info("the game holds here");
            engine::Time::SetTimeScale(0.f);
        }
        auto* r = GetComponent<engine::MeshRenderer>();
        r->material().SetColor(engine::Time::time() < 1.0 ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 0, 1, 1));
        if (quitOnFrame && engine::Time::frameCount() >= quitOnFrame) engine::Application::Quit();
    }
};

// Builds a loaded one-box world and screenshot options for each test. Members are constructed
// before the constructor body runs, so the log capture is already there when the scene loads, and
// they are destroyed in reverse order, the world before the log and the directory.
class ScreenshotTest : public ::testing::Test {
protected:
    ScreenshotTest() {
        engine::Log::SetStderr(false);
        engine::SceneManager::Register("ScreenshotTest", [](engine::Scene&) {
            auto& cam = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
            cam.backgroundColor = glm::vec4(0, 0, 0, 1);
            engine::GameObject& box = engine::GameObject::Create("Box");
            // Four units ahead of the camera a one-unit box covers the centre pixel (60, 100) but
            // leaves the corner (2, 2) to the background, and the tests sample both.
            box.transform().SetPosition({0, 0, 4});
            auto& r = box.AddComponent<engine::MeshRenderer>();
            r.SetMesh(engine::Mesh::Box({1, 1, 1}));
            auto m = std::make_shared<engine::Material>();
            // Without lighting the pixels keep the material's exact red or blue, so the tests can
            // compare channels with EXPECT_EQ.
            m->SetUnlit(true);
            r.SetSharedMaterial(m);
            box.AddComponent<ColourClock>();
        });
        // The scene is loaded here, not by the run, so a test can find "Box" and set its frames
        // before calling Run.
        world.scenes().LoadSceneNow("ScreenshotTest");
        options.screenshot = (dir.path() / "shot.png").string();
        options.width = 120;
        options.height = 200;
    }
    ~ScreenshotTest() override { engine::Log::SetStderr(true); }

    std::unique_ptr<engine::Sprite> Picture() { return engine::RenderAssets::LoadSprite(options.screenshot); }
    static SDL_Color At(const engine::Sprite& s, int x, int y) {
        // Rows follow each other with four bytes per pixel: (60, 100) in a 120-wide picture starts
        // at byte (100 * 120 + 60) * 4 = 48240. The cast keeps the product in size_t. x and y must
        // lie inside the picture.
        const uint8_t* p = s.pixels().data() + (static_cast<size_t>(y) * s.width() + x) * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }

    TempDir dir;
    engine::LogCapture log;
    engine::World world;
    engine::RunOptions options;
};

struct MomentCase {
    const char* name;
    double at;
    SDL_Color centre;
};
void PrintTo(const MomentCase& c, std::ostream* os) { *os << c.name; }

class ScreenshotMoment : public ScreenshotTest, public ::testing::WithParamInterface<MomentCase> {};

TEST_P(ScreenshotMoment, WritesThePictureOfThatMomentAtTheRequestedSize) {
    options.screenshotAt = GetParam().at;
    ASSERT_EQ(engine::ScreenshotRun(world, options, rendertest::TestFont()).Run(), 0);
    auto pic = Picture();
    ASSERT_TRUE(pic) << "no PNG at " << options.screenshot;
    EXPECT_EQ(pic->width(), 120);
    EXPECT_EQ(pic->height(), 200);
    const SDL_Color c = At(*pic, 60, 100);
    EXPECT_EQ(c.r, GetParam().centre.r);
    EXPECT_EQ(c.b, GetParam().centre.b);
    EXPECT_EQ(At(*pic, 2, 2).r, 0) << "the background";
    EXPECT_EQ(At(*pic, 2, 2).a, 255) << "screenshots are opaque";
    // The game stops at the frame it took: the first whose clock reached the moment.
    EXPECT_GE(world.clock().time + 1e-9, GetParam().at);
    // At most one 60th of a second late: for 0.5 the clock must end between 0.5 and about 0.5167.
    // The 1e-9 absorbs rounding from adding up frame times.
    EXPECT_LT(world.clock().time, GetParam().at + 1.0 / 60.0 + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Moments, ScreenshotMoment,
                         ::testing::Values(MomentCase{"Start", 0.0, {255, 0, 0, 255}},
                                           MomentCase{"BeforeTheChange", 0.5, {255, 0, 0, 255}},
                                           MomentCase{"AfterTheChange", 1.5, {0, 0, 255, 255}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenshotTest, CountsScaledGameTime) {
    // At half speed 1.5 seconds of game time take 3.0 unscaled seconds, so a run counting real
    // time would stop at about 1.5 and fail the check below, which allows two frames either way.
    world.clock().timeScale = 0.5f;
    options.screenshotAt = 1.5;
    ASSERT_EQ(engine::ScreenshotRun(world, options, rendertest::TestFont()).Run(), 0);
    EXPECT_NEAR(world.clock().unscaledTime, 3.0, 1.0 / 30.0);
}

TEST_F(ScreenshotTest, AfterALogLineCountsRealTimeEvenWhileTheClockStandsStill) {
    // The first frame has time zero, so frame 30 starts at 29/60, about 0.483 seconds, and the
    // clock stays there.
    engine::GameObject::Find("Box")->GetComponent<ColourClock>()->holdOnFrame = 30;
    options.screenshotAfter = "holds here";
    // With screenshotAfter set, the two seconds count from the log line and in unscaled time; game
    // time would never advance to them. The picture is due at about 29/60 + 2 = 2.483.
    options.screenshotAt = 2.0;
    ASSERT_EQ(engine::ScreenshotRun(world, options, rendertest::TestFont()).Run(), 0);
    EXPECT_TRUE(std::filesystem::exists(options.screenshot));
    EXPECT_NEAR(world.clock().time, 29.0 / 60.0, 1.0 / 30.0) << "game time stood still";
    EXPECT_NEAR(world.clock().unscaledTime, 29.0 / 60.0 + 2.0, 1.0 / 30.0);
}

TEST_F(ScreenshotTest, AfterALineThatNeverComesWritesNothingAndSaysWhich) {
    // The line never appears, so the quit on frame 10 is what ends this run; Run reports that with
    // 1 and names the awaited text in the log.
    engine::GameObject::Find("Box")->GetComponent<ColourClock>()->quitOnFrame = 10;
    options.screenshotAfter = "never written";
    EXPECT_EQ(engine::ScreenshotRun(world, options, rendertest::TestFont()).Run(), 1);
    EXPECT_FALSE(std::filesystem::exists(options.screenshot));
    EXPECT_TRUE(log.ContainsSubstring("never written"));
}

TEST_F(ScreenshotTest, AGameThatEndsEarlierWritesNothingAndSaysWhy) {
    engine::GameObject::Find("Box")->GetComponent<ColourClock>()->quitOnFrame = 10;
    options.screenshotAt = 5.0;
    EXPECT_EQ(engine::ScreenshotRun(world, options, rendertest::TestFont()).Run(), 1);
    EXPECT_FALSE(std::filesystem::exists(options.screenshot));
    EXPECT_TRUE(log.ContainsSubstring("the game ended")) << "log: " << (log.lines().empty() ? "" : log.lines().back());
}

TEST_F(ScreenshotTest, AClockThatStandsStillGivesUp) {
    // Game time never reaches 1.0 and nothing calls Quit, so Run has to notice the still clock
    // itself and return 1 instead of looping forever.
    world.clock().timeScale = 0.f;
    options.screenshotAt = 1.0;
    EXPECT_EQ(engine::ScreenshotRun(world, options, rendertest::TestFont()).Run(), 1);
    EXPECT_TRUE(log.ContainsSubstring("stood still"));
}

TEST_F(ScreenshotTest, AnUnwritablePathFailsWithTheReason) {
    options.screenshot = (dir.path() / "missing-dir" / "shot.png").string();
    EXPECT_EQ(engine::ScreenshotRun(world, options, rendertest::TestFont()).Run(), 1);
    EXPECT_TRUE(log.ContainsSubstring("shot.png"));
}

TEST(ScreenshotProgram, WritesAPngOfTheRequestedSizeWithoutADisplay) {
    TempDir dir;
    const auto file = dir.path() / "demo.png";
    // Both display variables are removed for the child, so it can find no X11 or Wayland server
    // through them even on a desktop machine.
    const ProcessResult r =
        RunGame("env -u DISPLAY -u WAYLAND_DISPLAY", "--screenshot '" + file.string() + "' --at 0.5 --size 270x480");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto pic = engine::RenderAssets::LoadSprite(file);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width(), 270);
    EXPECT_EQ(pic->height(), 480);
}

// A --font that names no font is a command-line error in every kind of run: a text file
// once ran the game with no text at all and exited 0.
struct BadFontCase {
    const char* name;
    const char* contents;  // nullptr: no file at all
    const char* mode;
};

void PrintTo(const BadFontCase& c, std::ostream* os) { *os << c.name << " " << c.mode; }

class BadFont : public ::testing::TestWithParam<BadFontCase> {};

// Exit code 2 marks a bad command line, apart from the 1 of a run that started and failed. The
// message must hold the option with the full path, and no picture may exist afterwards.
TEST_P(BadFont, IsOneClearErrorBeforeAnythingRuns) {
    TempDir dir;
    const auto font = dir.path() / "font.ttf";
    // Null leaves the path without a file, while "" creates an empty one.
    if (GetParam().contents) {
        FILE* f = std::fopen(font.c_str(), "w");
        std::fputs(GetParam().contents, f);
        std::fclose(f);
    }
    const std::string args = std::string(GetParam().mode) == "screenshot"
                                 ? "--screenshot '" + (dir.path() / "x.png").string() + "'"
                                 : "--headless --frames 5 --data-dir '" + dir.path().string() + "'";
    const ProcessResult r = RunGame("", args + " --font '" + font.string() + "'");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("--font " + font.string()), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.png"));
}

// Two cases are called Text, so the mode is part of the generated name; GoogleTest requires unique
// names within a suite.
INSTANTIATE_TEST_SUITE_P(Files, BadFont,
                         ::testing::Values(BadFontCase{"Missing", nullptr, "screenshot"},
                                           BadFontCase{"Text", "not a font\n", "screenshot"},
                                           BadFontCase{"Empty", "", "screenshot"},
                                           BadFontCase{"Text", "not a font\n", "headless"}),
                         [](const auto& info) { return std::string(info.param.name) + "_" + info.param.mode; });

TEST(ScreenshotProgram, ARealFontFileIsTaken) {
    std::string error;
    const auto face = engine::FontFace::Find("", LASTSIP_ASSETS_DIR, &error);
    ASSERT_TRUE(face) << error;
    const auto chosen = engine::FontFace::Find(face->file, "", &error);
    ASSERT_TRUE(chosen) << error;
    EXPECT_EQ(chosen->file, face->file);
}

// A fontconfig setup that knows no fonts at all, as on a machine with none installed.
std::string NoSystemFonts(const TempDir& dir) {
    const auto conf = dir.path() / "fonts.conf";
    FILE* f = std::fopen(conf.c_str(), "w");
    std::fputs("<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig></fontconfig>", f);
    std::fclose(f);
    return "FONTCONFIG_FILE='" + conf.string() + "'";
}

TEST(ScreenshotProgram, TheShippedFontDrawsEveryTextWithNoSystemFont) {
    const char* full = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    if (!std::filesystem::exists(full)) GTEST_SKIP() << "the full font to compare with is not installed";
    TempDir dir;
    // The menu: Chinese titles and buttons, English, and the mail address.
    auto shoot = [&](const std::string& env, const std::string& name, const std::string& extra) {
        const auto file = dir.path() / (name + ".png");
        const ProcessResult r = RunGame(env, "--screenshot '" + file.string() + "' --at 3 --seed 1 --data-dir '" +
                                                 (dir.path() / name).string() + "' " + extra);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.output.find("Text:"), std::string::npos) << r.output;
        return engine::RenderAssets::LoadSprite(file);
    };
    // Both runs use the same moment and seed, and each has its own data directory, so nothing
    // saved by the first reaches the second. The first must draw with the shipped font, the second
    // with the full one.
    auto bare = shoot(NoSystemFonts(dir), "bare", "");
    auto reference = shoot("", "reference", std::string("--font ") + full);
    ASSERT_TRUE(bare && reference);
    // Compared as one bool, so a difference prints the message and not two whole pixel vectors.
    EXPECT_TRUE(bare->pixels() == reference->pixels()) << "the menu differs from one drawn with the whole font";
}

TEST(ScreenshotProgram, NoFontAnywhereNamesThePackageToInstall) {
    TempDir dir;
    // The game's assets without its font.
    const auto assets = dir.path() / "assets";
    std::filesystem::create_directory(assets);
    // Links everything except Font into a new directory, giving the binary a set of assets that
    // lacks only its font. The installed assets stay untouched.
    for (const auto& entry : std::filesystem::directory_iterator(LASTSIP_ASSETS_DIR))
        if (entry.path().filename() != "Font")
            std::filesystem::create_symlink(entry.path(), assets / entry.path().filename());
    const ProcessResult r = RunGame(
        NoSystemFonts(dir) + " LASTSIP_ASSETS='" + assets.string() + "'",
        "--screenshot '" + (dir.path() / "x.png").string() + "' --data-dir '" + (dir.path() / "d").string() + "'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("fonts-wqy-microhei"), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.png"));
}

// A damaged shipped font once gave one log line and a whole game with no text, exit 0.
struct DamagedFontCase {
    const char* name;
    std::string contents;
    bool systemFonts;
};

void PrintTo(const DamagedFontCase& c, std::ostream* os) { *os << c.name; }

class DamagedShippedFont : public ::testing::TestWithParam<DamagedFontCase> {};

TEST_P(DamagedShippedFont, FallsBackToASystemFontOrStopsNamingTheFile) {
    const DamagedFontCase& c = GetParam();
    TempDir dir;
    const auto assets = dir.path() / "assets";
    std::filesystem::create_directories(assets / "Font");
    for (const auto& entry : std::filesystem::directory_iterator(LASTSIP_ASSETS_DIR))
        if (entry.path().filename() != "Font")
            std::filesystem::create_symlink(entry.path(), assets / entry.path().filename());
    const auto font = assets / engine::FontFace::kShippedFile;
    // The temporary stream is destroyed, and so flushed and closed, at the end of this statement,
    // before the game is started to read the file.
    std::ofstream(font, std::ios::binary) << c.contents;
    // Without NoSystemFonts the child sees the machine's own fontconfig setup, so the cases with
    // system fonts need one installed that can draw the game's texts.
    const std::string env =
        (c.systemFonts ? std::string() : NoSystemFonts(dir)) + " LASTSIP_ASSETS='" + assets.string() + "'";
    const auto shot = dir.path() / "x.png";
    const ProcessResult r =
        RunGame(env, "--screenshot '" + shot.string() + "' --at 1 --data-dir '" + (dir.path() / "d").string() + "'");
    // Required in both branches: a fallback must still name the damaged file.
    EXPECT_NE(r.output.find(font.string() + " is damaged"), std::string::npos) << r.output;
    if (c.systemFonts) {
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find("drawn with the system's"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("Text:"), std::string::npos) << "every text was drawn: " << r.output;
        EXPECT_TRUE(std::filesystem::exists(shot));
    } else {
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_FALSE(std::filesystem::exists(shot));
    }
}

std::string CutShortFont() {
    std::ifstream in(std::string(LASTSIP_ASSETS_DIR) + "/" + engine::FontFace::kShippedFile, std::ios::binary);
    std::string head(64, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    return head;
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedShippedFont,
                         ::testing::Values(DamagedFontCase{"TextWithSystemFonts", "not a font\n", true},
                                           DamagedFontCase{"CutShortWithSystemFonts", CutShortFont(), true},
                                           DamagedFontCase{"EmptyWithNone", "", false},
                                           DamagedFontCase{"CutShortWithNone", CutShortFont(), false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platformtest
