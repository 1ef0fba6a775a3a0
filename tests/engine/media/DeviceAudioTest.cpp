/*
 * Exercises the device backend through the same source calls the game uses, then looks into its
 * mix to see what arrived there. Most tests choose the device mode, open the device and check each
 * voice directly after a call. Others start sounds first and open the device later, or make
 * opening fail, to check that playback carries over. The driver is chosen through an environment
 * variable, which has to be set before the device is opened and is put back after each test.
 */
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include "MediaTestKit.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/media/AudioSource.h"
#include "engine/media/DeviceAudioBackend.h"
#include "engine/media/VoiceMix.h"

namespace mediatest {
namespace {

using engine::AudioClip;
using engine::AudioMode;
using engine::AudioSource;
using engine::DeviceAudioBackend;
using engine::GameObject;
using engine::Media;
using engine::Resources;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // Keeps the name pointer without copying the text, so the name must outlive this object. The
    // string literals used here do.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied before setenv runs, because the pointer from getenv may no longer be valid
            // once the variable changes.
            old_ = old;
            hadOld_ = true;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // The flag separates a variable that was unset from one that was set to an empty string,
        // which old_ alone could not tell apart.
        if (hadOld_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly over a value set in between.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

// The device backend on SDL's dummy driver: a real device as far as SDL knows, but
// silent. It plays in real time, so these tests look at state right after each call,
// never at how long anything lasts.
class DeviceTest : public MediaWorldTest {
protected:
    DeviceTest() : driver("SDL_AUDIODRIVER", "dummy") {}
    // Runs before the members are destroyed, so the device backend is replaced while the driver
    // variable is still in place and the base fixture's world, log and assets still exist.
    ~DeviceTest() override { Media::UseAudio(AudioMode::Silent); }

    // The cast to a reference throws std::bad_cast if the current backend is another kind. Call
    // this, or Mix(), only after choosing the device mode, and not after a fallback to silent.
    DeviceAudioBackend& Device() { return dynamic_cast<DeviceAudioBackend&>(Media::Audio()); }
    const engine::VoiceMix& Mix() { return Device().mix(); }
    // The device open, as the window has it once its first frame is up.
    ::testing::AssertionResult Open() {
        Media::UseAudio(AudioMode::Device);
        // Both answers are needed: the returned mode shows that no fallback took place, and the
        // device state shows that opening has finished. On failure the captured log goes into the
        // assertion message.
        if (Media::OpenAudioDevice(false) == AudioMode::Device && Device().device() == DeviceAudioBackend::Device::Open)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "log: " << ::testing::PrintToString(log.lines());
    }
    AudioClip* LongClip() {
        WriteWav(assets.path() / "Sfx/Long.wav", {1, 8000, 16, 1, 80000});  // 10 s
        return Resources::Load<AudioClip>("Sfx/Long");
    }
    AudioSource& Source(AudioClip* clip, const char* name = "Speaker") {
        AudioSource& s = GameObject::Create(name).AddComponent<AudioSource>();
        s.clip = clip;
        return s;
    }

    ScopedEnv driver;
};

TEST_F(DeviceTest, OpensOnTheDummyDriverAndPlaysASource) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(Media::Audio().Name(), "device");
    AudioSource& source = Source(LongClip());
    source.volume = 0.5f;
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(Mix().Has(source.voice()));
    EXPECT_NE(source.clip->playable, nullptr) << "the first play decodes the clip and keeps it";
    EXPECT_FLOAT_EQ(Mix().VolumeOf(source.voice()), 0.5f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Media::Audio().VoiceCount(), 0u);
    EXPECT_EQ(Mix().size(), 0u) << "a stopped voice leaves the mix";
}

TEST_F(DeviceTest, ThePackagedOggClipsDecodeOrStreamAndPlay) {
    ASSERT_TRUE(Open());
    engine::ResourceStore::Of(world).SetRoot(RepoAssets());
    struct Case {
        const char* path;
        bool streams;
    };
    // Earlier sources are not stopped as the loop goes on, so the second music track starts while
    // the first is still looping. That puts two streams in the mix at once.
    for (const Case c : {Case{"Music/BkMusic", true}, Case{"Music/MenuMusic", true}, Case{"Music/Bomb", false}}) {
        SCOPED_TRACE(c.path);
        AudioSource& source = Source(Resources::Load<AudioClip>(c.path), c.path);
        ASSERT_NE(source.clip.Get(), nullptr);
        source.loop = c.streams;
        source.Play();
        EXPECT_TRUE(source.isPlaying()) << ::testing::PrintToString(log.lines());
        EXPECT_NE(source.clip->playable, nullptr);
        EXPECT_TRUE(Mix().Has(source.voice()));
        EXPECT_EQ(Mix().Streams(source.voice()), c.streams) << "clips over 8 s stream, two at once if need be";
    }
    // A decoding problem or a fallback would leave a line here even if the sources claimed to be
    // playing.
    EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
}

TEST_F(DeviceTest, VolumeLoopAndPauseReachTheMix) {
    ASSERT_TRUE(Open());
    AudioSource& source = Source(LongClip());
    source.loop = true;
    source.Play();
    source.volume = 0.25f;
    // The step carries the changed field to the voice. Pause and UnPause below are checked without
    // one, since those calls act at once.
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(Mix().VolumeOf(source.voice()), 0.25f);
    source.Pause();
    EXPECT_TRUE(source.isPaused());
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(Mix().Paused(source.voice()));
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FALSE(Mix().Paused(source.voice()));
    source.loop = false;
    world.Step(kFrame);
    EXPECT_TRUE(source.isPlaying()) << "the cycle under way plays out";
    EXPECT_TRUE(Mix().Has(source.voice()));
}

TEST_F(DeviceTest, EachPlayingSourceHasAVoiceOfItsOwn) {
    ASSERT_TRUE(Open());
    AudioClip* clip = LongClip();
    GameObject& holder = GameObject::Create("Sound");
    std::vector<AudioSource*> sources;
    // Forty sounds of 10 s each overlap, so none should finish while the checks run in real time.
    // A voice handed out twice would make the set below smaller than the list of sources.
    for (int i = 0; i < 40; ++i) {
        AudioSource& s = holder.AddComponent<AudioSource>();
        s.clip = clip;
        s.Play();
        sources.push_back(&s);
    }
    std::set<engine::AudioBackend::Voice> voices;
    for (AudioSource* s : sources) {
        EXPECT_TRUE(s->isPlaying());
        EXPECT_TRUE(Mix().Has(s->voice()));
        voices.insert(s->voice());
    }
    EXPECT_EQ(voices.size(), sources.size()) << "two sources share a voice";
    EXPECT_EQ(Mix().size(), sources.size());
    // Stops one from the middle: the mix must drop from 40 to 39 while its neighbour and the last
    // source keep their voices.
    sources[3]->Stop();
    EXPECT_EQ(Mix().size(), sources.size() - 1);
    EXPECT_TRUE(sources[4]->isPlaying()) << "stopping one leaves the others";
    EXPECT_TRUE(Mix().Has(sources.back()->voice()));
}

TEST_F(DeviceTest, AFileThatCannotBeDecodedLeavesTheSourceSilentWithAMessage) {
    ASSERT_TRUE(Open());
    // A header that promises float samples of an impossible width: readable, not playable.
    WriteWav(assets.path() / "Sfx/Odd.wav", {1, 8000, 24, 3, 100});
    AudioClip* clip = Resources::Load<AudioClip>("Sfx/Odd");
    // The load must succeed first, since it reads only the header. The failure belongs to Play,
    // which is where the samples get decoded.
    ASSERT_NE(clip, nullptr);
    AudioSource& source = Source(clip);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(log.ContainsSubstring("cannot decode"));
    EXPECT_EQ(Mix().size(), 0u);
}

TEST_F(DeviceTest, WithNoUsableDeviceItFallsBackToSilentWithOneLine) {
    // Nested inside the fixture's own setting: this one ends with the test body and puts the dummy
    // driver back before the fixture restores the outer value.
    ScopedEnv broken("SDL_AUDIODRIVER", "no-such-driver");
    log.Clear();
    Media::UseAudio(AudioMode::Device);
    AudioSource& early = Source(LongClip(), "Early");
    // Played while the device mode is chosen but nothing is open yet, so this source has to
    // survive the switch to silent.
    early.Play();
    EXPECT_EQ(Media::OpenAudioDevice(false), AudioMode::Silent);
    EXPECT_EQ(Media::audioMode(), AudioMode::Silent);
    ASSERT_EQ(log.lines().size(), 1u) << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(log.ContainsSubstring("playing silently"));
    // The game goes on: sounds keep time without a device, those started before too.
    AudioSource& source = Source(LongClip());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(early.isPlaying());
    // Simulated time is enough here because the silent backend has taken over: 10.5 s takes the 10
    // s clip past its end without waiting.
    world.Advance(10.5);
    EXPECT_FALSE(source.isPlaying()) << "a 10 s clip ends after 10 s, heard or not";
}

// The window opens the device after its first frame, on a thread: what started playing
// before that joins the mix where its playhead has got to, paused if it was paused.
TEST_F(DeviceTest, SoundsStartedBeforeTheDeviceOpensJoinWhereTheyHaveGotTo) {
    Media::UseAudio(AudioMode::Device);
    AudioClip* clip = LongClip();
    AudioSource& running = Source(clip, "Running");
    AudioSource& paused = Source(clip, "Paused");
    WriteWav(assets.path() / "Sfx/Short.wav", {1, 8000, 16, 1, 800});  // 0.1 s: over before the device opens
    AudioSource& done = Source(Resources::Load<AudioClip>("Sfx/Short"), "Done");
    running.Play();
    paused.Play();
    world.Advance(1.0);
    paused.Pause();
    // Only the running source moves on from here. By the time the device opens it has had 1.0 +
    // 2.0 + 0.5 = 3.5 s, while the paused one stays at 1.0 s.
    world.Advance(2.0);
    done.Play();
    world.Advance(0.5);
    EXPECT_EQ(Mix().size(), 0u) << "nothing mixes before there is a device";
    EXPECT_EQ(Media::OpenAudioDevice(true), AudioMode::Device);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Opening goes on in the background, so Update is called until the state leaves Opening. The
    // deadline turns a driver that hangs into a failed assertion instead of an endless loop.
    while (Device().device() == DeviceAudioBackend::Device::Opening && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Media::Update();
    }
    ASSERT_EQ(Device().device(), DeviceAudioBackend::Device::Open) << Device().deviceError();
    ASSERT_TRUE(Mix().Has(running.voice()));
    ASSERT_TRUE(Mix().Has(paused.voice()));
    EXPECT_FALSE(Mix().Has(done.voice())) << "a sound that has ended is not started late";
    constexpr int64_t kRate = 44100;
    // The device plays on meanwhile: the running voice may be a few blocks further on.
    EXPECT_GE(Mix().PositionOf(running.voice()), static_cast<int64_t>(3.5 * kRate));
    // Leaves one second for what the device plays between opening and this check: from 3.5 * 44100
    // = 154350 up to 198450 frames.
    EXPECT_LT(Mix().PositionOf(running.voice()), static_cast<int64_t>(4.5 * kRate));
    EXPECT_TRUE(Mix().Paused(paused.voice()));
    // Positions count frames at the mix rate, not at the clip's 8000 Hz, so 1.0 s is 44100. The
    // pause lets this be checked to within two frames, unlike the running voice.
    EXPECT_NEAR(static_cast<double>(Mix().PositionOf(paused.voice())), 1.0 * kRate, 2.0);
    paused.UnPause();
    EXPECT_FALSE(Mix().Paused(paused.voice()));
}

// The window going away holds the whole output still, before the device opens too.
TEST_F(DeviceTest, SuspendingHoldsTheDeviceStillUntilItCarriesOn) {
    Media::UseAudio(AudioMode::Device);
    AudioSource& source = Source(LongClip());
    source.Play();
    // Suspended before there is a device, so the state has to be remembered and applied when it
    // opens.
    Media::Suspend(true);
    ASSERT_EQ(Media::OpenAudioDevice(false), AudioMode::Device);
    const int64_t held = Mix().PositionOf(source.voice());
    ASSERT_GE(held, 0);
    // Real time has to pass, because the device pulls samples on its own. A device that was not
    // held would move the position during this wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(Mix().PositionOf(source.voice()), held) << "a device opened while suspended stays still";
    Media::Suspend(false);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits for the first movement instead of a fixed time, since the moment the device asks for
    // its next block is not known. The deadline bounds the wait if it never does.
    while (Mix().PositionOf(source.voice()) == held && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_GT(Mix().PositionOf(source.voice()), held) << "the device carries on";
    Media::Suspend(true);
    // Read after the second Suspend call, so any block mixed before it is already counted and the
    // two readings must match exactly.
    const int64_t again = Mix().PositionOf(source.voice());
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(Mix().PositionOf(source.voice()), again);
    Media::Suspend(false);
}

// Looking for a device through ALSA (no card here, or a real one elsewhere) leaves stderr
// to the game: none of ALSA's own lines come out ahead of ours.
TEST_F(DeviceTest, ProbingAlsaWritesNothingOfItsOwnToStderr) {
    ScopedEnv alsa("SDL_AUDIODRIVER", "alsa");
    const std::filesystem::path captured = assets.path() / "stderr.txt";
    // Empties the buffer first, so text written earlier does not end up in the captured file.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int file = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    // Redirects the descriptor itself, because a C library writes to stderr directly and a capture
    // of the engine's log would miss it.
    dup2(file, STDERR_FILENO);
    Media::UseAudio(AudioMode::Device);
    const AudioMode mode = Media::OpenAudioDevice(false);
    // Flushed again before the descriptor goes back, so buffered output lands in the file. The
    // real stderr is restored ahead of the checks, so their failure messages are visible.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    close(file);
    std::ifstream in(captured);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
    // Whether ALSA finds a card depends on the machine, so both modes are accepted. The fallback
    // message is required only when the result is silent.
    if (mode == AudioMode::Silent) {
        EXPECT_TRUE(log.ContainsSubstring("playing silently"));
    }
}

}  // namespace
}  // namespace mediatest
