/*
 * Compares the voice mixer's output, sample by sample, with the clips fed into it. Clips are
 * written as WAV files or taken from the packaged music, loaded through Resources into
 * ClipSamples, opened as ClipReaders and handed to one mix, whose rendered blocks are checked
 * against values worked out from the decoded PCM. The mix keeps its state between renders, so
 * later steps of a test build on the position, volume and loop flag that earlier ones left.
 * Further cases check decoded lengths for several sample formats and seeking in streamed music.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "MediaTestKit.h"
#include "engine/assets/Resources.h"
#include "engine/media/AudioClip.h"
#include "engine/media/ClipReader.h"
#include "engine/media/ClipSamples.h"
#include "engine/media/Limiter.h"
#include "engine/media/VoiceMix.h"

namespace mediatest {
namespace {

using engine::AudioClip;
using engine::ClipReader;
using engine::ClipSamples;
using engine::Resources;
using engine::VoiceMix;

constexpr int kRate = ClipSamples::kRate;

// The mix without a device: clips written at the mix rate (so no resampling blurs the
// comparison), read back through ClipSamples, mixed block by block as the device would.
class VoiceMixTest : public MediaWorldTest {
protected:
    // The path carries no extension: the file is written as path plus .wav first, and the bare
    // path then finds it through Resources.
    std::shared_ptr<ClipSamples> Load(const std::string& path, WavFormat format) {
        WriteWav(assets.path() / (path + ".wav"), format);
        return LoadAsset(path);
    }
    // Returns null, with a failure recorded, when the asset is not found, so callers assert on the
    // result before using it. A failed decode also records a failure but still returns the object.
    std::shared_ptr<ClipSamples> LoadAsset(const std::string& path) {
        AudioClip* clip = Resources::Load<AudioClip>(path);
        EXPECT_NE(clip, nullptr);
        if (!clip) return nullptr;
        auto samples = std::make_shared<ClipSamples>(*clip);
        std::string error;
        EXPECT_TRUE(samples->Load(error)) << error;
        return samples;
    }
    // Each call opens a separate reader over the shared samples, so several voices can play one
    // clip, each at its own position.
    std::unique_ptr<ClipReader> Reader(const std::shared_ptr<ClipSamples>& samples) {
        std::string error;
        auto reader = ClipReader::Open(samples, error);
        EXPECT_NE(reader, nullptr) << error;
        return reader;
    }
    // `frames` of the mix, in device-sized blocks.
    std::vector<float> Render(size_t frames, size_t block = 1024) {
        std::vector<float> out(frames);
        // The last block is cut to what is left: 6000 frames go out as five blocks of 1024 and one
        // of 880, so nothing is written past the buffer.
        for (size_t at = 0; at < frames; at += block) mix.Mix(out.data() + at, std::min(block, frames - at));
        return out;
    }
    // Dividing by 32768 brings 16-bit PCM to the float scale of the mix, from -1 to just under 1.
    static float Sample(const ClipSamples& s, size_t i) { return static_cast<float>(s.pcm()[i]) / 32768.f; }

    VoiceMix mix{kRate};
};

TEST_F(VoiceMixTest, VoicesAddUpEachAtItsVolume) {
    auto a = Load("Sfx/A", {1, kRate, 16, 1, 3000});
    auto b = Load("Sfx/B", {1, kRate, 16, 1, 5000});
    ASSERT_TRUE(a && b);
    mix.Add(1, Reader(a), 0.5f, false, false);
    mix.Add(2, Reader(b), 0.25f, false, false);
    // Renders past both clips: samples 0 to 2999 hold both voices, 3000 to 4999 only the second,
    // and the last 1000 must be silent.
    const std::vector<float> out = Render(6000);
    for (size_t i = 0; i < out.size(); ++i) {
        const float want = (i < 3000 ? 0.5f * Sample(*a, i) : 0.f) + (i < 5000 ? 0.25f * Sample(*b, i) : 0.f);
        ASSERT_NEAR(out[i], want, 1e-6f) << "sample " << i;
    }
    EXPECT_TRUE(mix.Ended(1));
    EXPECT_TRUE(mix.Ended(2));
    EXPECT_EQ(mix.size(), 2u) << "an ended voice stays until it is removed";
}

TEST_F(VoiceMixTest, ALoopingVoiceGoesRoundWithoutAGapAndStopsAtTheEndOnceLoopingIsOff) {
    auto clip = Load("Sfx/Loop", {1, kRate, 16, 1, 1500});
    ASSERT_TRUE(clip);
    mix.Add(1, Reader(clip), 1.f, true, false);
    const std::vector<float> looped = Render(4000, 1024);
    // Sample 1500 must equal clip sample 0, and sample 3100 clip sample 100. Both wraps fall
    // inside a 1024 block, so a round that ended its block early would show as a gap.
    for (size_t i = 0; i < looped.size(); ++i) ASSERT_NEAR(looped[i], Sample(*clip, i % 1500), 1e-6f) << i;
    EXPECT_FALSE(mix.Ended(1));
    // 4000 frames in: 1000 into the third round, which plays out.
    mix.SetLoop(1, false);
    const std::vector<float> tail = Render(1000);
    // The third round has 500 samples left, clip samples 1000 to 1499; everything after them must
    // be exactly zero.
    for (size_t i = 0; i < 500; ++i) ASSERT_NEAR(tail[i], Sample(*clip, 1000 + i), 1e-6f) << i;
    for (size_t i = 500; i < tail.size(); ++i) ASSERT_EQ(tail[i], 0.f) << i;
    EXPECT_TRUE(mix.Ended(1));
}

TEST_F(VoiceMixTest, APausedVoiceIsSilentAndResumesWhereItWas) {
    auto clip = Load("Sfx/Long", {1, kRate, 16, 1, 10000});
    ASSERT_TRUE(clip);
    mix.Add(1, Reader(clip), 1.f, false, false);
    Render(2048);
    mix.SetPaused(1, true);
    // Two blocks go by while the voice is held. Its position must stay at 2048, or it would resume
    // at 4096.
    const std::vector<float> held = Render(2048);
    EXPECT_TRUE(std::all_of(held.begin(), held.end(), [](float v) { return v == 0.f; }));
    EXPECT_EQ(mix.PositionOf(1), 2048);
    mix.SetPaused(1, false);
    const std::vector<float> after = Render(100);
    for (size_t i = 0; i < after.size(); ++i) ASSERT_NEAR(after[i], Sample(*clip, 2048 + i), 1e-6f) << i;
}

TEST_F(VoiceMixTest, AVolumeChangeGlidesOverOneBlockThenHolds) {
    auto clip = Load("Sfx/Long", {1, kRate, 16, 1, 10000});
    ASSERT_TRUE(clip);
    mix.Add(1, Reader(clip), 1.f, false, false);
    mix.SetVolume(1, 0.f);
    const std::vector<float> fade = Render(1024);
    // The gain steps down a little each sample, never jumping to the new volume.
    for (size_t i = 0; i < fade.size(); ++i) {
        // The glide starts from the volume given to Add and spans one block, so the divisor
        // matches Render's block size. Sample 0 has gain 1, sample 512 has 0.5 and sample 1023 has
        // 1/1024; zero comes with the next block.
        const float gain = 1.f - static_cast<float>(i) / 1024.f;
        ASSERT_NEAR(fade[i], gain * Sample(*clip, i), 1e-5f) << i;
    }
    const std::vector<float> after = Render(1024);
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](float v) { return v == 0.f; }));
    EXPECT_FLOAT_EQ(mix.VolumeOf(1), 0.f);
    // VolumeOf gives the new target at once, with no block mixed in between.
    mix.SetVolume(1, 7.f);
    EXPECT_FLOAT_EQ(mix.VolumeOf(1), 1.f) << "volumes are clamped to 0..1";
}

TEST_F(VoiceMixTest, LoudOverlapsAreLimitedUnderTheCeiling) {
    // Full-scale square waves: eight at once would reach 8.0.
    std::string loud(2 * 8000, '\0');
    for (size_t i = 0; i < 8000; ++i) {
        // The sign flips every 50 samples. All eight voices start together on the same clip, so
        // their peaks line up and add at full height.
        const int16_t v = (i / 50) % 2 ? 32767 : -32768;
        // WAV samples are little-endian, so the low byte goes first.
        loud[2 * i] = static_cast<char>(v & 0xFF);
        loud[2 * i + 1] = static_cast<char>((v >> 8) & 0xFF);
    }
    std::string wav = "RIFF";
    // The RIFF size counts what follows it: 36 header bytes plus 16000 bytes of data, 16036 in
    // all.
    Put32(wav, static_cast<uint32_t>(36 + loud.size()));
    wav += "WAVEfmt ";
    // The format chunk has 16 bytes: tag 1 for integer PCM, one channel, the rate, bytes per
    // second, 2 bytes per frame and 16 bits per sample.
    Put32(wav, 16);
    Put16(wav, 1);
    Put16(wav, 1);
    Put32(wav, kRate);
    Put32(wav, kRate * 2);
    Put16(wav, 2);
    Put16(wav, 16);
    wav += "data";
    Put32(wav, static_cast<uint32_t>(loud.size()));
    WriteBytes(assets.path() / "Sfx/Loud.wav", wav + loud);
    // The file is already on disk, so only the loading half is used; Load would write its own over
    // it.
    auto clip = LoadAsset("Sfx/Loud");
    ASSERT_TRUE(clip);
    for (VoiceMix::Id id = 1; id <= 8; ++id) mix.Add(id, Reader(clip), 1.f, false, false);
    const std::vector<float> out = Render(8000);
    float peak = 0.f;
    for (float v : out) peak = std::max(peak, std::abs(v));
    EXPECT_LE(peak, engine::Limiter::kDefaultCeiling + 1e-6f);
    EXPECT_GT(peak, 0.8f) << "the limiter holds the peak at the ceiling, not far under it";
}

TEST_F(VoiceMixTest, RemovingAVoiceHandsBackItsReader) {
    auto clip = Load("Sfx/A", {1, kRate, 16, 1, 3000});
    ASSERT_TRUE(clip);
    mix.Add(1, Reader(clip), 1.f, false, false);
    mix.Add(2, Reader(clip), 1.f, false, false);
    // The first removal gives the reader back, the second null: an id that is no longer there is
    // no error, and its position reads as -1.
    EXPECT_NE(mix.Remove(1), nullptr);
    EXPECT_EQ(mix.Remove(1), nullptr);
    EXPECT_FALSE(mix.Has(1));
    EXPECT_TRUE(mix.Has(2));
    EXPECT_EQ(mix.PositionOf(1), -1);
    // Only voice 2 is left, so one reader comes back.
    EXPECT_EQ(mix.RemoveAll().size(), 1u);
    EXPECT_EQ(mix.size(), 0u);
}

struct RateCase {
    const char* name;
    WavFormat format;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class DecodedLength : public VoiceMixTest, public ::testing::WithParamInterface<RateCase> {};

// Whatever the file holds, a decoded clip comes out mono at the mix rate and as long.
TEST_P(DecodedLength, IsTheClipsLengthAtTheMixRate) {
    const RateCase& c = GetParam();
    auto clip = Load("Sfx/Tone", c.format);
    ASSERT_TRUE(clip);
    // A streamed clip would have no PCM to measure.
    EXPECT_FALSE(clip->streamed());
    // The duration is kept, so frames scale by the ratio of the rates. A stereo frame counts once,
    // as it becomes one mono sample.
    const double want = static_cast<double>(c.format.frames) * kRate / c.format.rate;
    // Resampling may come out slightly short or long: the 4410-frame case may differ by 8.82 + 4
    // samples.
    EXPECT_NEAR(static_cast<double>(clip->pcm().size()), want, want * 0.002 + 4);
}

INSTANTIATE_TEST_SUITE_P(VoiceMix, DecodedLength,
                         ::testing::Values(RateCase{"Mono16AtTheMixRate", {1, kRate, 16, 1, 4410}},
                                           RateCase{"Mono16At8k", {1, 8000, 16, 1, 2400}},
                                           RateCase{"Stereo16At48k", {2, 48000, 16, 1, 4800}},
                                           RateCase{"MonoFloatAt22k", {1, 22050, 32, 3, 2205}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The packaged music streams: read through from the start, or from a seek, it gives the
// same samples, and as many as the file says.
TEST_F(VoiceMixTest, StreamedMusicSeeksToTheSameSamplesAsPlayingThrough) {
    // Switches to the repository's own assets, where the music is, and so has to come before the
    // first load.
    engine::ResourceStore::Of(world).SetRoot(RepoAssets());
    AudioClip* clip = Resources::Load<AudioClip>("Music/MenuMusic");
    ASSERT_NE(clip, nullptr);
    auto samples = LoadAsset("Music/MenuMusic");
    ASSERT_TRUE(samples);
    ASSERT_TRUE(samples->streamed());
    EXPECT_TRUE(samples->pcm().empty()) << "a streamed clip keeps no decoded samples";
    auto through = Reader(samples);
    ASSERT_EQ(through->frames(), clip->samples());
    // Five seconds are read and dropped to bring this reader to the frame the second one seeks to.
    std::vector<float> skipped(static_cast<size_t>(5 * kRate));
    ASSERT_EQ(through->Read(skipped.data(), skipped.size()), skipped.size());
    std::vector<float> a(4096), b(4096);
    ASSERT_EQ(through->Read(a.data(), a.size()), a.size());
    auto seeked = Reader(samples);
    seeked->Seek(5 * kRate);
    EXPECT_EQ(seeked->position(), 5 * kRate);
    ASSERT_EQ(seeked->Read(b.data(), b.size()), b.size());
    float diff = 0.f, level = 0.f;
    for (size_t i = 0; i < a.size(); ++i) {
        diff = std::max(diff, std::abs(a[i] - b[i]));
        level = std::max(level, std::abs(a[i]));
    }
    EXPECT_GT(level, 0.01f) << "five seconds into the music is not silence";
    EXPECT_LT(diff, 1e-4f);
    // To the end: exactly the file's length.
    int64_t total = through->position();
    // A read of 0 marks the end. The buffer is reused because only the counts matter, added to the
    // position already reached.
    for (size_t got; (got = through->Read(skipped.data(), skipped.size())) > 0;) total += static_cast<int64_t>(got);
    EXPECT_EQ(total, clip->samples());
}

}  // namespace
}  // namespace mediatest
