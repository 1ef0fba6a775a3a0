/*
 * Drives the SDL_mixer backend through AudioSource and checks the channel, stream and volume
 * behind each voice. The fixture points SDL at a driver before the test body runs, the body then
 * switches the global backend with Media::UseAudio, and the fixture's destructor switches it back
 * to silent. The switch must succeed before Mixer() is called, because Mixer() casts whatever
 * backend is active. A volume changed during play is read back only after a world.Step, while
 * Play, Pause and Stop are checked straight away.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "MediaTestKit.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/media/AudioSource.h"
#include "engine/media/MixerAudioBackend.h"

namespace mediatest {
namespace {

using engine::AudioClip;
using engine::AudioMode;
using engine::AudioSource;
using engine::GameObject;
using engine::Media;
using engine::MixerAudioBackend;
using engine::Resources;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // Keeps the name pointer without copying the text, so the name must outlive the object; the
    // callers pass string literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // The old value is copied before setenv runs, since setenv may invalidate the pointer
            // that getenv returned.
            old_ = old;
            // Tells a variable that was set to an empty string from one that was not set, so the
            // destructor knows whether to restore or to unset.
            hadOld_ = true;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (hadOld_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly over a newer value, so copying is
    // off.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

// The mixer on SDL's dummy driver: a real device as far as SDL_mixer knows, but silent.
// It plays in real time, so these tests look at state right after each call, never at
// how long anything lasts.
class MixerTest : public MediaWorldTest {
protected:
    MixerTest() : driver("SDL_AUDIODRIVER", "dummy") {}
    // The destructor body runs before the members are destroyed, so the mixer is given up while
    // the driver variable still holds the test's value.
    ~MixerTest() override { Media::UseAudio(AudioMode::Silent); }

    // The cast is to a reference, so it throws std::bad_cast if another backend is active. That is
    // why the tests assert the result of UseAudio first.
    MixerAudioBackend& Mixer() { return dynamic_cast<MixerAudioBackend&>(Media::Audio()); }
    AudioClip* LongClip() {
        // 80000 frames at 8000 per second make 10 s, so the clip cannot run out in real time while
        // a test is still looking at it.
        WriteWav(assets.path() / "Sfx/Long.wav", {1, 8000, 16, 1, 80000});  // 10 s
        return Resources::Load<AudioClip>("Sfx/Long");
    }

    ScopedEnv driver;
};

TEST_F(MixerTest, OpensOnTheDummyDriverAndPlaysASource) {
    ASSERT_EQ(Media::UseAudio(AudioMode::Mixer), AudioMode::Mixer) << "log: " << ::testing::PrintToString(log.lines());
    EXPECT_EQ(Media::Audio().Name(), "mixer");
    AudioSource& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    source.clip = LongClip();
    source.volume = 0.5f;
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // A WAV of 10 s is expected on a channel, so length alone does not put a clip on the stream.
    EXPECT_GE(Mixer().ChannelOf(source.voice()), 0);
    EXPECT_NE(source.clip->playable, nullptr) << "the first play decodes the clip into a chunk";
    // SDL_mixer keeps volume as a whole number from 0 to 128, so one step of 1/128 is the
    // tolerance: 0.5 becomes 64.
    EXPECT_NEAR(Mixer().ChannelVolume(source.voice()), 0.5f, 1.0f / 128);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Mixer().VoiceCount(), 0u);
}

TEST_F(MixerTest, ThePackagedOggClipsDecodeAndPlay) {
    ASSERT_EQ(Media::UseAudio(AudioMode::Mixer), AudioMode::Mixer);
    // From here Load reads the packaged assets, not the temporary folder that LongClip writes to.
    engine::ResourceStore::Of(world).SetRoot(RepoAssets());
    for (const char* path : {"Music/BkMusic", "Music/Bomb"}) {
        SCOPED_TRACE(path);
        AudioSource& source = GameObject::Create(path).AddComponent<AudioSource>();
        source.clip = Resources::Load<AudioClip>(path);
        ASSERT_NE(source.clip.Get(), nullptr);
        // Only the music loops. It is still playing when the second pass starts the other clip, so
        // the two must be able to sound together.
        source.loop = std::string(path) == "Music/BkMusic";
        source.Play();
        EXPECT_TRUE(source.isPlaying()) << ::testing::PrintToString(log.lines());
        EXPECT_NE(source.clip->playable, nullptr);
    }
}

TEST_F(MixerTest, LongOggMusicStreamsOneAtATimeAndObeysItsSource) {
    ASSERT_EQ(Media::UseAudio(AudioMode::Mixer), AudioMode::Mixer);
    engine::ResourceStore::Of(world).SetRoot(RepoAssets());
    AudioSource& music = GameObject::Create("Music").AddComponent<AudioSource>();
    music.clip = Resources::Load<AudioClip>("Music/BkMusic");
    ASSERT_NE(music.clip.Get(), nullptr);
    // The streaming checks below depend on a long clip, so a shorter replacement asset stops the
    // test here with a clear cause.
    ASSERT_GT(music.clip->length(), 8.0);
    music.loop = true;
    music.Play();
    ASSERT_TRUE(music.isPlaying()) << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(Mixer().Streams(music.voice()));
    // A streamed voice has no mixer channel, and ChannelOf reports that as -1.
    EXPECT_EQ(Mixer().ChannelOf(music.voice()), -1);
    music.volume = 0.25f;
    // Volume is a plain field on the source; the step gives the engine its chance to pass the new
    // value to the backend.
    world.Step(kFrame);
    EXPECT_NEAR(Mixer().ChannelVolume(music.voice()), 0.25f, 1.0f / 128);
    music.Pause();
    EXPECT_TRUE(music.isPaused());
    music.UnPause();
    EXPECT_TRUE(music.isPlaying());

    // A second long clip while the stream is taken is decoded and gets a channel.
    AudioSource& menu = GameObject::Create("Menu").AddComponent<AudioSource>();
    menu.clip = Resources::Load<AudioClip>("Music/MenuMusic");
    ASSERT_NE(menu.clip.Get(), nullptr);
    menu.Play();
    EXPECT_TRUE(menu.isPlaying());
    EXPECT_FALSE(Mixer().Streams(menu.voice()));
    EXPECT_GE(Mixer().ChannelOf(menu.voice()), 0);
    EXPECT_TRUE(music.isPlaying());

    // Once the stream is free the next long clip takes it.
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
    // The menu clip already holds a channel, so it has to stop and play again: the choice between
    // stream and channel is checked at Play.
    menu.Stop();
    menu.Play();
    EXPECT_TRUE(Mixer().Streams(menu.voice()));
}

TEST_F(MixerTest, VolumeAndPauseReachTheMixerChannel) {
    ASSERT_EQ(Media::UseAudio(AudioMode::Mixer), AudioMode::Mixer);
    AudioSource& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    source.clip = LongClip();
    source.Play();
    source.volume = 0.25f;
    world.Step(kFrame);
    EXPECT_NEAR(Mixer().ChannelVolume(source.voice()), 0.25f, 1.0f / 128);
    source.Pause();
    EXPECT_TRUE(source.isPaused());
    EXPECT_FALSE(source.isPlaying());
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(MixerTest, EachPlayingSourceGetsAChannelOfItsOwnAndTheMixerGrows) {
    ASSERT_EQ(Media::UseAudio(AudioMode::Mixer), AudioMode::Mixer);
    AudioClip* clip = LongClip();
    const int before = Mixer().ChannelCount();
    GameObject& holder = GameObject::Create("Sound");
    std::vector<AudioSource*> sources;
    // Four more sources than channels: with 8 channels at the start, 12 sources play and the last
    // 4 fit only if the mixer adds channels.
    for (int i = 0; i < before + 4; ++i) {
        AudioSource& s = holder.AddComponent<AudioSource>();
        s.clip = clip;
        s.Play();
        sources.push_back(&s);
    }
    // A set drops duplicates, so its size equals the number of sources only if no two voices share
    // a channel.
    std::set<int> channels;
    for (AudioSource* s : sources) {
        EXPECT_TRUE(s->isPlaying());
        channels.insert(Mixer().ChannelOf(s->voice()));
    }
    EXPECT_EQ(channels.size(), sources.size()) << "two sources share a channel";
    // A single source without a channel would add -1 as one more distinct value and pass the size
    // check, so it is ruled out separately.
    EXPECT_EQ(channels.count(-1), 0u);
    EXPECT_GT(Mixer().ChannelCount(), before);
}

TEST_F(MixerTest, AStoppedSourcesChannelIsReused) {
    ASSERT_EQ(Media::UseAudio(AudioMode::Mixer), AudioMode::Mixer);
    AudioClip* clip = LongClip();
    GameObject& holder = GameObject::Create("Sound");
    AudioSource& a = holder.AddComponent<AudioSource>();
    a.clip = clip;
    a.Play();
    // Read before Stop, while the voice still owns its channel.
    const int channel = Mixer().ChannelOf(a.voice());
    a.Stop();
    AudioSource& b = holder.AddComponent<AudioSource>();
    b.clip = clip;
    b.Play();
    EXPECT_EQ(Mixer().ChannelOf(b.voice()), channel);
    // The first source must not take the sound now on its old channel for its own.
    EXPECT_FALSE(a.isPlaying());
}

TEST_F(MixerTest, AFileTheMixerCannotDecodeLeavesTheSourceSilentWithAMessage) {
    ASSERT_EQ(Media::UseAudio(AudioMode::Mixer), AudioMode::Mixer);
    // A header that promises float samples of an impossible width: readable, not playable.
    WriteWav(assets.path() / "Sfx/Odd.wav", {1, 8000, 24, 3, 100});
    AudioClip* clip = Resources::Load<AudioClip>("Sfx/Odd");
    // Loading has to succeed, so that the refusal tested below comes from Play and not from the
    // loader.
    ASSERT_NE(clip, nullptr);
    AudioSource& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    source.clip = clip;
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(log.ContainsSubstring("cannot decode"));
}

TEST_F(MixerTest, WithNoUsableDeviceItFallsBackToSilentWithOneLine) {
    // Nested inside the fixture's own setting: this one is undone first and puts the dummy driver
    // back, then the fixture restores the value from before the test.
    ScopedEnv broken("SDL_AUDIODRIVER", "no-such-driver");
    // Drops earlier lines so that the count below covers only the failed switch.
    log.Clear();
    EXPECT_EQ(Media::UseAudio(AudioMode::Mixer), AudioMode::Silent);
    EXPECT_EQ(Media::Audio().Name(), "silent");
    ASSERT_EQ(log.lines().size(), 1u) << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(log.ContainsSubstring("playing silently"));
    // The game goes on: sounds keep time on the silent backend.
    AudioSource& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    source.clip = LongClip();
    source.Play();
    EXPECT_TRUE(source.isPlaying());
}

// Looking for a device through ALSA (no card here, or a real one elsewhere) leaves stderr
// to the game: none of ALSA's own lines come out ahead of ours.
TEST_F(MixerTest, ProbingAlsaWritesNothingOfItsOwnToStderr) {
    ScopedEnv alsa("SDL_AUDIODRIVER", "alsa");
    const std::filesystem::path captured = assets.path() / "stderr.txt";
    // Text already buffered must go to the real stderr before the descriptor is redirected.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int file = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    // Redirects the descriptor itself, which also catches output from a library that does not go
    // through this program's log.
    dup2(file, STDERR_FILENO);
    const AudioMode mode = Media::UseAudio(AudioMode::Mixer);
    // Flushes what was buffered during the probe into the captured file before the real stderr
    // returns.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    close(file);
    std::ifstream in(captured);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
    // The outcome depends on the machine: with a sound card the mixer opens and there is no
    // fallback line to look for.
    if (mode == AudioMode::Silent) {
        EXPECT_TRUE(log.ContainsSubstring("playing silently"));
    }
}

}  // namespace
}  // namespace mediatest
