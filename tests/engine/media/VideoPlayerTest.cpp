/*
 * Plays video clips on a stepped world and checks when they end, which frame they show and what
 * reaches the picture. Play starts a clip, the scaled game clock carries it forward, and
 * loopPointReached runs at the end of each round. Most tests use the packaged win clip through
 * VideoPlayerTest, which notes the scaled time of each end in `endedAt`. Frame numbers follow the
 * clock whether or not decoding is on, but pixels appear only when it is. Broken clips have their
 * own fixture, whose assets root stays in the temp dir, and must end at once instead of hanging.
 */
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "MediaTestKit.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/media/VideoPlayer.h"

namespace mediatest {
namespace {

using engine::GameObject;
using engine::Media;
using engine::Resources;
using engine::Sprite;
using engine::Time;
using engine::VideoClip;
using engine::VideoPlayer;

// The packaged win clip (540x960, 24 fps, 84 frames, 3.5 s) on a player of its own.
class VideoPlayerTest : public MediaWorldTest {
protected:
    // Runs after the base constructor and replaces its temp dir, so "Video/Win" is the packaged
    // clip.
    VideoPlayerTest() { engine::ResourceStore::Of(world).SetRoot(RepoAssets()); }

    VideoPlayer& MakePlayer() {
        VideoPlayer& p = GameObject::Create("WinVideo").AddComponent<VideoPlayer>();
        p.clip = Resources::Load<VideoClip>("Video/Win");
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method has to
        // return a reference.
        EXPECT_NE(p.clip.Get(), nullptr);
        return p;
    }
    // Records the scaled time of every end-of-clip event.
    void Listen(VideoPlayer& p) {
        // Time::time() is read inside the callback, so the entry holds the moment the event fired,
        // not when the test looks at it.
        p.loopPointReached.push_back([this](VideoPlayer&) { endedAt.push_back(Time::time()); });
    }
    // Steps until the scaled clock has gone `seconds` past `from`.
    void RunUntil(double from, double seconds) {
        while (Time::time() - from < seconds - 1e-9) world.Step(kFrame);
    }

    // Absolute scaled times, one entry for each event: tests subtract their own start time from
    // them.
    std::vector<double> endedAt;
};

struct EndCase {
    const char* name;
    // Both settings must end at the same time, since the end depends on the clock and not on
    // decoded frames.
    bool decode;
    float timeScale;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EndOfClip : public VideoPlayerTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOfClip, FiresOnceWithinAFrameOfTheClipsLengthOfGameTime) {
    const EndCase& c = GetParam();
    // Set before Play, which is where the first frame is decoded. The fixture's destructor turns
    // decoding back on for later tests.
    Media::SetVideoDecoding(c.decode);
    Time::SetTimeScale(c.timeScale);
    world.Advance(0.5);  // the clip need not start at time zero
    VideoPlayer& player = MakePlayer();
    bool stoppedWhenTold = false;
    player.loopPointReached.push_back([&](VideoPlayer& v) {
        endedAt.push_back(Time::time());
        // Noted inside the callback, since a check after the run could not tell whether the player
        // stopped before or after telling its listeners.
        stoppedWhenTold = &v == &player && !v.isPlaying();
    });
    const double start = Time::time();
    player.Play();
    EXPECT_TRUE(player.isPlaying());
    const double length = player.clip->length();
    // Runs on for a second clip length, so that an event that wrongly repeated would make the
    // count 2.
    RunUntil(start, 2 * length);
    ASSERT_EQ(endedAt.size(), 1u);
    const double at = endedAt[0] - start;
    EXPECT_GE(at, length - 1e-6) << "fired early";
    // One step covers kFrame times the scale of game time. At double speed that is 1/30 s, so the
    // end may fall anywhere from 3.5 s to just under 3.533 s.
    EXPECT_LT(at, length + kFrame * c.timeScale) << "fired more than a frame late";
    EXPECT_TRUE(stoppedWhenTold) << "the player should have stopped when its callbacks run";
    EXPECT_FALSE(player.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(VideoPlayer, EndOfClip,
                         ::testing::Values(EndCase{"Headless", false, 1.f}, EndCase{"Decoding", true, 1.f},
                                           EndCase{"HeadlessAtHalfSpeed", false, 0.5f},
                                           EndCase{"DecodingAtDoubleSpeed", true, 2.f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// Takes the rectangle from (x0, y0) up to but not including (x1, y1). It must hold at least one
// pixel, as the sums are divided by the count, and lie inside the picture, as nothing clips it.
// The sprite must already have its pixels.
Rgb Average(const Sprite& s, int x0, int y0, int x1, int y1) {
    Rgb sum;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = &s.pixels()[(static_cast<size_t>(y) * s.width() + x) * 4];
            sum.r += p[0];
            sum.g += p[1];
            sum.b += p[2];
            ++n;
        }
    return {sum.r / n, sum.g / n, sum.b / n};
}

TEST_F(VideoPlayerTest, DecodingPutsTheMiddleFrameIntoThePicture) {
    Media::SetVideoDecoding(true);
    VideoPlayer& player = MakePlayer();
    Sprite* picture = player.picture();
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->width(), 540);
    ASSERT_EQ(picture->height(), 960);
    player.Play();
    // Read after Play, so it already counts the first frame, and only later frames can raise it.
    const uint64_t first = picture->version();
    EXPECT_GT(first, 0u) << "Play shows the first frame at once";
    world.AdvanceScaled(1.75);
    // 1.75 s at 24 frames a second is frame 42, the middle of 84.
    EXPECT_EQ(player.frame(), 42);
    EXPECT_GT(picture->version(), first) << "later frames must mark the picture changed";

    int lit = 0;
    for (size_t i = 0; i < picture->pixels().size(); i += 4)
        if (std::max({picture->pixels()[i], picture->pixels()[i + 1], picture->pixels()[i + 2]}) > 24) ++lit;
    // A pixel counts as lit when its brightest channel is above 24. More than 466560 of the 518400
    // pixels must be lit, so a blank or mostly undecoded picture fails.
    EXPECT_GT(lit, 540 * 960 * 9 / 10) << "the frame is mostly black";
    // The cup's bowl, left of centre, is gold; the top corner is the night-blue sky.
    const Rgb bowl = Average(*picture, 210, 420, 262, 450);
    // Wide margins on averages over a patch, so the check is about the hue and leaves room for
    // lossy coding. Swapped red and blue channels would fail it.
    EXPECT_GT(bowl.r, 150) << "bowl " << bowl.r << "," << bowl.g << "," << bowl.b;
    EXPECT_GT(bowl.r, bowl.b + 80);
    EXPECT_GT(bowl.g, bowl.b);
    const Rgb sky = Average(*picture, 0, 0, 45, 45);
    EXPECT_GT(sky.b, sky.r) << "sky " << sky.r << "," << sky.g << "," << sky.b;
    EXPECT_LT(sky.r, 100);
}

// Pixels only for a clip that plays and is drawn: headless (decoding off) a win clip's
// 2 MB (8 MB at 1080x1920) would be held for nothing.
TEST_F(VideoPlayerTest, ThePictureTakesItsPixelsOnlyWhenTheClipPlaysDecoded) {
    for (const bool decode : {false, true}) {
        SCOPED_TRACE(decode ? "decoding" : "not decoding");
        Media::SetVideoDecoding(decode);
        VideoPlayer& player = MakePlayer();
        Sprite* picture = player.picture();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width(), 540);
        // The width is known from the clip before any pixel memory is taken.
        EXPECT_TRUE(picture->pixels().empty()) << "none before it plays";
        player.Play();
        if (!decode) {
            EXPECT_TRUE(picture->pixels().empty());
            continue;
        }
        // 2073600 bytes, four for each pixel. ASSERT, because the next line reads pixel 0.
        ASSERT_EQ(picture->pixels().size(), size_t{540} * 960 * 4);
        EXPECT_EQ(picture->pixels()[3], 255) << "opaque";
        EXPECT_GT(picture->version(), 0u) << "the first frame is in it";
    }
}

TEST_F(VideoPlayerTest, WithoutDecodingThePictureIsLeftAloneButTheFramesStillAdvance) {
    Media::SetVideoDecoding(false);
    VideoPlayer& player = MakePlayer();
    Sprite* picture = player.picture();
    ASSERT_NE(picture, nullptr);
    player.Play();
    world.AdvanceScaled(1.75);
    // The same frame as with decoding on, so the number comes from the clock; the version of 0
    // below shows that nothing was drawn.
    EXPECT_EQ(player.frame(), 42);
    EXPECT_EQ(picture->version(), 0u);
}

TEST_F(VideoPlayerTest, ALoopingClipGoesRoundAndFiresEachTime) {
    VideoPlayer& player = MakePlayer();
    player.isLooping = true;
    Listen(player);
    const double start = Time::time();
    player.Play();
    // 8.75 s is two whole rounds and half of a third: ends at 3.5 s and 7.0 s, then 1.75 s into
    // the clip.
    RunUntil(start, 2.5 * 3.5);
    ASSERT_EQ(endedAt.size(), 2u);
    EXPECT_NEAR(endedAt[0] - start, 3.5, kFrame);
    EXPECT_NEAR(endedAt[1] - start, 7.0, kFrame);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_NEAR(player.time(), 1.75, kFrame);
}

TEST_F(VideoPlayerTest, APausedGameHoldsTheClip) {
    VideoPlayer& player = MakePlayer();
    Listen(player);
    player.Play();
    world.AdvanceScaled(1.0);
    const int64_t frame = player.frame();
    Time::SetTimeScale(0.f);
    // Advance and not RunUntil: at scale 0 the scaled clock stands still, and RunUntil would loop
    // forever. Ten seconds is far more than the 2.5 s left, so a clip on the unscaled clock would
    // end here.
    world.Advance(10.0);
    EXPECT_TRUE(endedAt.empty());
    EXPECT_EQ(player.frame(), frame);
    Time::SetTimeScale(1.f);
    // 1.0 s before the pause and 2.5 s after it make up the full 3.5 s.
    world.AdvanceScaled(2.5);
    EXPECT_EQ(endedAt.size(), 1u);
}

TEST_F(VideoPlayerTest, PauseHoldsAndPlayGoesOnFromThere) {
    VideoPlayer& player = MakePlayer();
    Listen(player);
    player.Play();
    world.AdvanceScaled(1.0);
    player.Pause();
    EXPECT_TRUE(player.isPaused());
    EXPECT_FALSE(player.isPlaying());
    // Longer than the rest of the clip, so a pause that let time run would fire the end.
    world.AdvanceScaled(5.0);
    EXPECT_TRUE(endedAt.empty());
    EXPECT_NEAR(player.time(), 1.0, 1e-6);
    player.Play();
    world.AdvanceScaled(2.4);
    EXPECT_TRUE(endedAt.empty()) << "3.4 s of 3.5 s played";
    // Takes the played time from 3.4 s to 3.6 s, past the end.
    world.AdvanceScaled(0.2);
    EXPECT_EQ(endedAt.size(), 1u);
}

TEST_F(VideoPlayerTest, StopCancelsTheEndAndTheNextPlayStartsOver) {
    VideoPlayer& player = MakePlayer();
    Listen(player);
    player.Play();
    world.AdvanceScaled(2.0);
    player.Stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.time(), 0.0);
    // Only 1.5 s of the clip was left at Stop, so an end still pending would fire within these 5
    // s.
    world.AdvanceScaled(5.0);
    EXPECT_TRUE(endedAt.empty());
    const double start = Time::time();
    player.Play();
    EXPECT_EQ(player.frame(), 0);
    RunUntil(start, 4.0);
    ASSERT_EQ(endedAt.size(), 1u);
    // Measured from the second Play: a full 3.5 s, where a resumed clip would take 1.5 s.
    EXPECT_NEAR(endedAt[0] - start, 3.5, kFrame);
}

TEST_F(VideoPlayerTest, ACallbackMayHideThePlayersObject) {
    VideoPlayer& player = MakePlayer();
    int calls = 0;
    player.loopPointReached.push_back([&](VideoPlayer& v) {
        ++calls;
        v.gameObject().SetActive(false);  // what the HUD does when the clip ends
    });
    player.Play();
    // The object is switched off while the player is still running its callbacks, and the player
    // must come through that with one call and no restart.
    world.AdvanceScaled(5.0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(player.gameObject().activeSelf());
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(VideoPlayerTest, ACallbackMayPlayTheClipAgain) {
    VideoPlayer& player = MakePlayer();
    // Added before the replaying callback, so the time of the end is noted before the clip starts
    // again.
    Listen(player);
    player.loopPointReached.push_back([](VideoPlayer& v) {
        // Works because the player has already stopped when its callbacks run; otherwise this
        // would never call Play.
        if (!v.isPlaying()) v.Play();
    });
    const double start = Time::time();
    player.Play();
    RunUntil(start, 7.5);
    ASSERT_GE(endedAt.size(), 2u);
    EXPECT_NEAR(endedAt[1] - endedAt[0], 3.5, kFrame);
}

TEST_F(VideoPlayerTest, PlayOnAnInactiveObjectSaysWhy) {
    VideoPlayer& player = MakePlayer();
    player.gameObject().SetActive(false);
    // The refusal leaves the player stopped and puts the remedy in the log.
    player.Play();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(log.ContainsSubstring("activate it first"));
}

TEST_F(VideoPlayerTest, WithoutAClipThereIsNothingToPlayOrShow) {
    VideoPlayer& player = GameObject::Create("Empty").AddComponent<VideoPlayer>();
    // The picture comes from the clip, so without one the caller gets null and has to allow for
    // it.
    EXPECT_EQ(player.picture(), nullptr);
    player.Play();
    EXPECT_FALSE(player.isPlaying());
}

// The win clip missing, empty or corrupt: once the player never ended and its white
// picture covered the screen for good. A clip that cannot play ends at once.
struct BadClipCase {
    const char* name;
    // Writes the file under `file` (or leaves it absent).
    void (*write)(const std::filesystem::path& file);
};

void PrintTo(const BadClipCase& c, std::ostream* os) { *os << c.name; }

std::string PackagedClip() {
    std::ifstream in(RepoAssets() / "Video/Win.ogv", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Does not create folders: the parent must exist, or nothing is written.
void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Built on MediaWorldTest and not on VideoPlayerTest, so the root stays the temp dir and
// "Video/Win" is the file the case wrote.
class BadClip : public MediaWorldTest, public ::testing::WithParamInterface<BadClipCase> {};

TEST_P(BadClip, EndsAtOnceWithOneLine) {
    Media::SetVideoDecoding(true);
    std::filesystem::create_directories(assets.path() / "Video");
    GetParam().write(assets.path() / "Video/Win.ogv");
    log.Clear();
    VideoPlayer& player = GameObject::Create("WinVideo").AddComponent<VideoPlayer>();
    // May give null, as for the missing file; the player has to end either way.
    player.clip = Resources::Load<VideoClip>("Video/Win");
    int ended = 0;
    player.loopPointReached.push_back([&ended](VideoPlayer&) { ++ended; });
    // Taken after the load, which may log lines of its own, so only what Play and the next step
    // write is counted.
    const size_t linesBeforePlay = log.lines().size();
    player.Play();
    // One step is allowed for the event to arrive; the longer step further down catches a second
    // one.
    world.Step(kFrame);
    EXPECT_EQ(ended, 1) << "the end-of-clip event runs at once";
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(log.lines().size() - linesBeforePlay, 1u) << "one line says why";
    world.Step(1.0);
    EXPECT_EQ(ended, 1) << "and only once";
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadClip,
    ::testing::Values(
        BadClipCase{"Missing", [](const std::filesystem::path&) {}},
        BadClipCase{"Empty", [](const std::filesystem::path& f) { Write(f, ""); }},
        BadClipCase{"Garbage", [](const std::filesystem::path& f) { Write(f, std::string(4096, 'x')); }},
        BadClipCase{"Truncated", [](const std::filesystem::path& f) { Write(f, PackagedClip().substr(0, 200)); }},
        BadClipCase{"HeadersOnly", [](const std::filesystem::path& f) { Write(f, PackagedClip().substr(0, 4000)); }},
        BadClipCase{"ZeroedHeader",
                    [](const std::filesystem::path& f) {
                        std::string bytes = PackagedClip();
                        // Blanks the 42 bytes from 28 to 69 and leaves the rest, so the file keeps
                        // its length and its opening Ogg tag. The packaged clip must be at least
                        // 70 bytes long.
                        std::fill(bytes.begin() + 28, bytes.begin() + 70, '\0');
                        Write(f, bytes);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoPlayerTest, AClipTheDecoderRefusesEndsAtOnce) {
    Media::SetVideoDecoding(true);
    TempDir dir;
    Write(dir.path() / "fake.ogv", std::string(4096, 'x'));
    // Built by hand with plausible figures, so the bad file gets past loading and is first refused
    // by the decoder in Play.
    VideoClip fake(dir.path() / "fake.ogv", 360, 640, 24.0, 84);
    VideoPlayer& player = GameObject::Create("WinVideo").AddComponent<VideoPlayer>();
    player.clip = &fake;
    Listen(player);
    player.Play();
    // No step in between: the event has to run inside Play itself.
    EXPECT_EQ(endedAt.size(), 1u);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(log.ContainsSubstring("ends at once")) << "the line says what happens";
    // `fake` dies with this test body, but the world and its player live on in the fixture, so the
    // player must let go of the clip first.
    player.clip = nullptr;
}

TEST_F(VideoPlayerTest, ACopySharesThePictureButNotTheCallbacks) {
    VideoPlayer& player = MakePlayer();
    // Gives the source a callback, without which the empty list in the copy would prove nothing.
    Listen(player);
    Sprite* picture = player.picture();
    auto copy = player.Clone();
    auto& c = static_cast<VideoPlayer&>(*copy);
    EXPECT_EQ(c.picture(), picture);
    EXPECT_TRUE(c.loopPointReached.empty());
    EXPECT_FALSE(c.isPlaying());
}

}  // namespace
}  // namespace mediatest
