/*
 * Checks that a sound file yields the right length, channels and rate, and that a file which
 * cannot be used yields null and a reason. Most tests write a WAV or raw bytes into the temporary
 * assets root, then load it through Resources by a path without extension, so the write has to
 * come first. The parameterised cases keep the expected figures beside the format or bytes that
 * produce them. The last tests turn the root to the packaged assets and hold the shipped sounds to
 * limits on length and rate.
 */
#include "MediaTestKit.h"
#include "engine/assets/Resources.h"
#include "engine/media/AudioClip.h"

namespace mediatest {
namespace {

using engine::AudioClip;
using engine::Resources;

struct WavCase {
    const char* name;
    WavFormat format;
    double length;
    // Counted per channel: a stereo clip of 22050 frames has 22050 samples, not 44100.
    int64_t samples;
};
// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const WavCase& c, std::ostream* os) { *os << c.name; }

class WavHeaders : public MediaWorldTest, public ::testing::WithParamInterface<WavCase> {};

TEST_P(WavHeaders, GiveLengthChannelsAndRate) {
    const WavCase& c = GetParam();
    WriteWav(assets.path() / "Sfx/Tone.wav", c.format);
    AudioClip* clip = Resources::Load<AudioClip>("Sfx/Tone");
    ASSERT_NE(clip, nullptr) << "log: " << (log.lines().empty() ? "" : log.lines().back());
    EXPECT_NEAR(clip->length(), c.length, 1e-9);
    EXPECT_EQ(clip->samples(), c.samples);
    EXPECT_EQ(clip->channels(), c.format.channels);
    EXPECT_EQ(clip->frequency(), c.format.rate);
    EXPECT_EQ(clip->file(), assets.path() / "Sfx/Tone.wav");
    EXPECT_EQ(clip->playable, nullptr) << "loading must not decode the samples";
}

// Length is samples over rate: 22050 / 44100 gives 0.5 s. ChunkBeforeFormat puts a 5-byte LIST
// chunk and its pad byte ahead of "fmt ", so a reader must skip 6 bytes to find the format. The
// streamed case has 0xFFFFFFFF as its data size, so the length comes from the 8000 bytes present:
// 4000 samples at 16000 Hz, 0.25 s.
INSTANTIATE_TEST_SUITE_P(
    AudioClip, WavHeaders,
    ::testing::Values(WavCase{"Mono16At8k", {1, 8000, 16, 1, 2400}, 0.3, 2400},
                      WavCase{"Stereo16At44k", {2, 44100, 16, 1, 22050}, 0.5, 22050},
                      WavCase{"Mono8At22k", {1, 22050, 8, 1, 11025}, 0.5, 11025},
                      WavCase{"StereoFloatAt48k", {2, 48000, 32, 3, 48000}, 1.0, 48000},
                      WavCase{"ChunkBeforeFormat", {1, 8000, 16, 1, 4000, true}, 0.5, 4000},
                      WavCase{"StreamedSizeTakesTheFile", {1, 16000, 16, 1, 4000, false, true}, 0.25, 4000}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadFileCase {
    const char* name;
    std::string bytes;
};
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class BadSoundFiles : public MediaWorldTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadSoundFiles, AreRefusedWithAReason) {
    const BadFileCase& c = GetParam();
    WriteBytes(assets.path() / "Sfx/Bad.wav", c.bytes);
    std::string error;
    // ReadFile hands its reason back through `error`; the load below returns only null, so there
    // the reason has to reach the log.
    EXPECT_EQ(AudioClip::ReadFile(assets.path() / "Sfx/Bad.wav", error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Resources::Load<AudioClip>("Sfx/Bad"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("Sfx/Bad.wav")) << "the log should name the file";
}

// Keeps the NULs that a plain literal would end at.
template <size_t N>
std::string Bytes(const char (&s)[N]) {
    // N counts the closing NUL of the literal, so N - 1 drops that one and keeps those inside: the
    // NoDataChunk case comes to 12 bytes.
    return std::string(s, N - 1);
}

std::string WavWithFormatTag(int tag, uint32_t rate = 8000) {
    std::string s = "RIFF";
    // The file is 44 bytes long, and the RIFF size leaves out the first 8.
    Put32(s, 36);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, static_cast<uint32_t>(tag));
    Put16(s, 1);
    Put32(s, rate);
    Put32(s, 4000);
    Put16(s, 1);
    Put16(s, 4);
    s += "data";
    Put32(s, 0);
    return s;
}

std::string DataBeforeFormat() {
    std::string s = "RIFF";
    Put32(s, 20);
    // The data chunk follows WAVE directly, so no format has been read when its four bytes come
    // up.
    s += "WAVEdata";
    Put32(s, 4);
    s += std::string(4, '\0');
    return s;
}

INSTANTIATE_TEST_SUITE_P(AudioClip, BadSoundFiles,
                         ::testing::Values(BadFileCase{"Empty", ""}, BadFileCase{"Text", "hello, this is not audio"},
                                           BadFileCase{"RiffButNotWave", Bytes("RIFF\x04\0\0\0AVI LIST")},
                                           BadFileCase{"NoDataChunk", Bytes("RIFF\x04\0\0\0WAVE")},
                                           BadFileCase{"DataBeforeFormat", DataBeforeFormat()},
                                           BadFileCase{"AdpcmIsCompressed", WavWithFormatTag(2)},
                                           // Found by the fuzzer: read as a negative frequency.
                                           BadFileCase{"RatePast2To31", WavWithFormatTag(1, 0xB9005622u)},
                                           BadFileCase{"RateNoCardPlays", WavWithFormatTag(1, 768001u)},
                                           BadFileCase{"OggPageOfGarbage",
                                                       std::string("OggS") + std::string(60, '\x01')}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaWorldTest, OggIsPreferredToWavUnderTheSamePath) {
    UseRepoAsset("Music/Bomb.ogg");
    // The default WavFormat makes a WAV that would load by itself, so the .ogg has to win by
    // preference.
    WriteWav(assets.path() / "Music/Bomb.wav", WavFormat{});
    AudioClip* clip = Resources::Load<AudioClip>("Music/Bomb");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->file().extension(), ".ogg");
}

class PackagedSounds : public MediaWorldTest {
protected:
    // The base constructor has already set the root to the temp dir; this runs after it and
    // replaces that.
    PackagedSounds() { engine::ResourceStore::Of(world).SetRoot(RepoAssets()); }
};

TEST_F(PackagedSounds, TheMusicIsAtLeastThirtySecondsOfCdRateAudio) {
    AudioClip* music = Resources::Load<AudioClip>("Music/BkMusic");
    ASSERT_NE(music, nullptr);
    EXPECT_GE(music->length(), 30.0);
    EXPECT_EQ(music->frequency(), 44100);
    EXPECT_TRUE(music->channels() == 1 || music->channels() == 2);
    // An exact sample count is what lets the loop close without a gap.
    EXPECT_EQ(music->samples() % 44100, 0) << "the loop should be a whole number of seconds long";
}

TEST_F(PackagedSounds, ThePoisonSoundIsAboutASecond) {
    AudioClip* bomb = Resources::Load<AudioClip>("Music/Bomb");
    ASSERT_NE(bomb, nullptr);
    EXPECT_GT(bomb->length(), 0.6);
    EXPECT_LT(bomb->length(), 1.6);
}

}  // namespace
}  // namespace mediatest
