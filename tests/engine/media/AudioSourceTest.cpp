/*
 * Drives audio sources on the silent backend and checks play, pause, stop, loop and volume against
 * simulated time. Each test writes a clip of known length, attaches it to a source and moves the
 * world forward, so no test waits in real time. State is read from two sides: the source's own
 * answers, and the voices the backend still holds for it. Some changes show on the source at once,
 * while others are checked after a frame has been stepped.
 */
#include <cmath>

#include "MediaTestKit.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/media/AudioBackend.h"
#include "engine/media/AudioSource.h"

namespace mediatest {
namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::Media;
using engine::Resources;

// A source on its own object, playing a clip written into the test's assets root.
class SilentSourceTest : public MediaWorldTest {
protected:
    // The path has no extension: .wav is added for the file and left off for the load. A failed
    // load is recorded but does not end the test, so null can come back to the caller.
    AudioClip* MakeClip(const std::string& path, WavFormat format) {
        WriteWav(assets.path() / (path + ".wav"), format);
        AudioClip* clip = Resources::Load<AudioClip>(path);
        EXPECT_NE(clip, nullptr);
        return clip;
    }
    AudioSource& MakeSource(AudioClip* clip, const std::string& name = "Speaker") {
        AudioSource& s = GameObject::Create(name).AddComponent<AudioSource>();
        s.clip = clip;
        return s;
    }
    // Steps until `seconds` of unscaled time have passed.
    void Run(double seconds) { world.Advance(seconds); }
};

struct LengthCase {
    const char* name;
    WavFormat format;
    // Scales game time only. The expected length stays the same at 0.1 and even at 0, because
    // sound follows unscaled time.
    float timeScale;
};
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

class OneShotLength : public SilentSourceTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(OneShotLength, PlaysForTheClipsLengthOfUnscaledTimeThenStops) {
    const LengthCase& c = GetParam();
    AudioClip* clip = MakeClip("Sfx/Shot", c.format);
    ASSERT_NE(clip, nullptr);
    engine::Time::SetTimeScale(c.timeScale);
    AudioSource& source = MakeSource(clip);
    source.Play();
    ASSERT_TRUE(source.isPlaying());
    // Each frame: playing exactly while less than the length has passed.
    for (int frame = 1; frame <= static_cast<int>(clip->length() * 60) + 30; ++frame) {
        // A 0.3 s clip is 18 frames long: frame 17 ends at about 0.283 s and must still play,
        // frame 18 reaches 0.3 s and must not. The small tolerance stops rounding in frame *
        // kFrame from moving that edge by a frame. The 30 extra frames check that the source stays
        // stopped.
        world.Step(kFrame);
        const double elapsed = frame * kFrame;
        const bool expected = elapsed < clip->length() - 1e-9;
        ASSERT_EQ(source.isPlaying(), expected)
            << "frame " << frame << ", " << elapsed << " s of a " << clip->length() << " s clip";
        if (expected) {
            EXPECT_NEAR(source.time(), elapsed, 1e-6);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AudioSource, OneShotLength,
                         ::testing::Values(LengthCase{"PointThreeSecondsMono", {1, 8000, 16, 1, 2400}, 1.f},
                                           LengthCase{"HalfSecondStereo", {2, 44100, 16, 1, 22050}, 1.f},
                                           LengthCase{"SlowMotionDoesNotStretchSound", {1, 8000, 16, 1, 2400}, 0.1f},
                                           LengthCase{"PausedGameDoesNotHoldSound", {1, 8000, 16, 1, 2400}, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SilentSourceTest, ALoopingSourceKeepsPlayingAndWraps) {
    AudioSource& source = MakeSource(MakeClip("Sfx/Loop", {1, 8000, 16, 1, 2400}));
    source.loop = true;
    source.Play();
    // Six whole cycles take 1.8 s, so after 2.0 s the playhead should be 0.2 s into the seventh.
    Run(2.0);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), std::fmod(2.0, 0.3), 1e-6);
}

TEST_F(SilentSourceTest, TurningLoopOffLetsTheCurrentCycleFinish) {
    AudioSource& source = MakeSource(MakeClip("Sfx/Loop", {1, 8000, 16, 1, 2400}));
    source.loop = true;
    source.Play();
    Run(0.45);  // half way through the second cycle
    source.loop = false;
    // Playback stands at 0.55 s here, inside the second cycle that ends at 0.6 s. The next 0.1 s
    // crosses that end, and with loop off no third cycle begins.
    Run(0.1);
    EXPECT_TRUE(source.isPlaying()) << "the second cycle has 0.05 s to go";
    Run(0.1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
    AudioSource& source = MakeSource(MakeClip("Sfx/Shot", {1, 8000, 16, 1, 2400}));
    source.Play();
    Run(0.1);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    // Longer than the whole clip, so a pause that let time run would end the sound here instead of
    // holding it at 0.1 s.
    Run(1.0);
    EXPECT_NEAR(source.time(), 0.1, 1e-6);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    Run(0.15);
    EXPECT_TRUE(source.isPlaying()) << "0.25 s of 0.3 s played";
    Run(0.1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentSourceTest, StopEndsPlaybackAndPlayStartsAgainFromTheBeginning) {
    AudioSource& source = MakeSource(MakeClip("Sfx/Shot", {1, 8000, 16, 1, 2400}));
    source.Play();
    Run(0.2);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
    source.Play();
    // Without a reset the two runs would add up to 0.4 s, past the end of the 0.3 s clip.
    Run(0.2);
    EXPECT_TRUE(source.isPlaying()) << "a fresh 0.3 s after the second Play";
    EXPECT_NEAR(source.time(), 0.2, 1e-6);
}

TEST_F(SilentSourceTest, PlayWhilePlayingRestarts) {
    AudioSource& source = MakeSource(MakeClip("Sfx/Shot", {1, 8000, 16, 1, 2400}));
    source.Play();
    Run(0.2);
    source.Play();
    Run(0.2);
    EXPECT_TRUE(source.isPlaying());
    // isPlaying alone could not tell a restart from a second voice started over the first, so the
    // backend's count is checked too.
    EXPECT_EQ(Media::Audio().VoiceCount(), 1u) << "the first playback is replaced, not left running";
}

struct VolumeCase {
    float set;
    // What the voice should get after limiting to 0..1: 1.5 becomes 1 and -0.5 becomes 0. The
    // source's own field is expected to keep the unlimited value.
    float applied;
};
void PrintTo(const VolumeCase& c, std::ostream* os) { *os << "volume " << c.set; }

class SourceVolume : public SilentSourceTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(SourceVolume, ReachesThePlayingVoiceWithinTheFrame) {
    // 80000 frames at 8000 Hz last 10 s, so the voice cannot run out while its volume is being
    // compared.
    AudioSource& source = MakeSource(MakeClip("Sfx/Long", {1, 8000, 16, 1, 80000}));
    source.volume = 0.5f;
    source.Play();
    EXPECT_FLOAT_EQ(Media::Audio().Volume(source.voice()), 0.5f) << "Play starts at the source's volume";
    source.volume = GetParam().set;
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(Media::Audio().Volume(source.voice()), GetParam().applied);
    EXPECT_FLOAT_EQ(source.volume, GetParam().set) << "the field keeps what was set";
}

INSTANTIATE_TEST_SUITE_P(AudioSource, SourceVolume,
                         ::testing::Values(VolumeCase{0.2f, 0.2f}, VolumeCase{1.f, 1.f}, VolumeCase{0.f, 0.f},
                                           VolumeCase{1.5f, 1.f}, VolumeCase{-0.5f, 0.f}));

TEST_F(SilentSourceTest, ANewClipStopsTheOldOne) {
    AudioClip* first = MakeClip("Sfx/First", {1, 8000, 16, 1, 80000});
    AudioClip* second = MakeClip("Sfx/Second", {1, 8000, 16, 1, 80000});
    AudioSource& source = MakeSource(first);
    source.Play();
    // The source must report stopped straight after the assignment, before any frame. The old
    // voice is only required to be gone from the backend after the step below.
    source.clip = second;
    EXPECT_FALSE(source.isPlaying());
    world.Step(kFrame);
    EXPECT_EQ(Media::Audio().VoiceCount(), 0u);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(SilentSourceTest, WithoutAClipNothingPlaysAndNothingIsLogged) {
    AudioSource& source = MakeSource(nullptr);
    // Drops whatever setup may have logged, so the empty log below speaks for Play alone.
    log.Clear();
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SilentSourceTest, DeactivatingTheObjectStopsTheSound) {
    AudioSource& source = MakeSource(MakeClip("Sfx/Long", {1, 8000, 16, 1, 80000}));
    source.Play();
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    // The clip has nearly all of its 10 s left, so silence here comes from the deactivation and
    // not from the clip ending.
    source.gameObject().SetActive(true);
    EXPECT_FALSE(source.isPlaying()) << "reactivating does not replay";
}

TEST_F(SilentSourceTest, PlayOnAnInactiveObjectSaysWhy) {
    AudioSource& source = MakeSource(MakeClip("Sfx/Shot", {1, 8000, 16, 1, 2400}));
    source.gameObject().SetActive(false);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(log.ContainsSubstring("activate it first"));
}

TEST_F(SilentSourceTest, DestroyingThePlayingSourceReleasesItsVoice) {
    AudioSource& source = MakeSource(MakeClip("Sfx/Long", {1, 8000, 16, 1, 80000}));
    source.Play();
    ASSERT_EQ(Media::Audio().VoiceCount(), 1u);
    engine::Destroy(source);
    // The voice count is checked after one full frame, not directly after the Destroy call.
    world.Step(kFrame);
    EXPECT_EQ(Media::Audio().VoiceCount(), 0u);
}

TEST_F(SilentSourceTest, ACopyHasTheSettingsButIsSilent) {
    AudioSource& source = MakeSource(MakeClip("Sfx/Long", {1, 8000, 16, 1, 80000}));
    source.volume = 0.3f;
    source.loop = true;
    source.Play();
    // The clone is taken while the source plays, which is when a copied voice would do harm: two
    // sources would own one voice, and dropping the copy would stop the original. The reference c
    // is valid only until copy.reset().
    auto copy = source.Clone();
    auto& c = static_cast<AudioSource&>(*copy);
    EXPECT_FALSE(c.isPlaying());
    EXPECT_EQ(c.voice(), engine::AudioBackend::kNoVoice);
    EXPECT_EQ(c.clip.Get(), source.clip.Get());
    EXPECT_FLOAT_EQ(c.volume, 0.3f);
    EXPECT_TRUE(c.loop);
    copy.reset();
    EXPECT_TRUE(source.isPlaying()) << "dropping the copy must not stop the original";
}

TEST_F(SilentSourceTest, TwoSourcesOfOneClipPlayIndependently) {
    AudioClip* clip = MakeClip("Sfx/Shot", {1, 8000, 16, 1, 2400});
    GameObject& holder = GameObject::Create("Sound");
    AudioSource& a = holder.AddComponent<AudioSource>();
    AudioSource& b = holder.AddComponent<AudioSource>();
    a.clip = clip;
    b.clip = clip;
    // The starts are 0.2 s apart on a 0.3 s clip, so at 0.35 s the first has ended and the second
    // is halfway. Both sit on one object and share one clip, which leaves the source as the only
    // thing that separates them.
    a.Play();
    Run(0.2);
    b.Play();
    Run(0.15);
    EXPECT_FALSE(a.isPlaying()) << "a started 0.35 s ago";
    EXPECT_TRUE(b.isPlaying()) << "b started 0.15 s ago";
}

TEST_F(SilentSourceTest, ChoosingAnotherBackendLeavesOldPlaybackStopped) {
    AudioSource& source = MakeSource(MakeClip("Sfx/Long", {1, 8000, 16, 1, 80000}));
    source.Play();
    // The fixture is already on the silent backend, so this shows that choosing the same mode
    // again also ends old playback. The source must not take its earlier voice for one that is
    // playing now.
    Media::UseAudio(engine::AudioMode::Silent);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
}

}  // namespace
}  // namespace mediatest
