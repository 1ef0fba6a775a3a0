#include <SDL.h>

#include <algorithm>
#include <string>

#include "MediaTestKit.h"
#include "engine/assets/Resources.h"
#include "engine/media/AudioClip.h"
#include "engine/media/ClipSamples.h"

namespace mediatest {
namespace {

// The largest single block SDL is asked for while `fn` runs.
template <class Fn>
size_t LargestSdlAllocation(Fn fn) {
    static SDL_malloc_func realMalloc;
    static SDL_calloc_func realCalloc;
    static SDL_realloc_func realRealloc;
    static SDL_free_func realFree;
    static size_t largest;
    SDL_GetMemoryFunctions(&realMalloc, &realCalloc, &realRealloc, &realFree);
    largest = 0;
    SDL_SetMemoryFunctions(
        [](size_t n) {
            largest = std::max(largest, n);
            return realMalloc(n);
        },
        [](size_t count, size_t n) {
            largest = std::max(largest, count * n);
            return realCalloc(count, n);
        },
        [](void* p, size_t n) {
            largest = std::max(largest, n);
            return realRealloc(p, n);
        },
        [](void* p) { realFree(p); });
    fn();
    SDL_SetMemoryFunctions(realMalloc, realCalloc, realRealloc, realFree);
    return largest;
}

// A 16-bit WAV (mono at the mix rate unless told) whose data chunk claims `claimed` bytes
// and holds `held`.
std::string Wav(uint32_t claimed, uint32_t held, uint32_t rate = engine::ClipSamples::kRate, uint32_t channels = 1) {
    std::string s = "RIFF";
    Put32(s, 36 + claimed);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);
    Put16(s, channels);
    Put32(s, rate);
    Put32(s, rate * 2 * channels);
    Put16(s, 2 * channels);
    Put16(s, 16);
    s += "data";
    Put32(s, claimed);
    s += std::string(held, '\x10');
    return s;
}

struct WaveCase {
    const char* name;
    std::string bytes;
    size_t samples;
};

void PrintTo(const WaveCase& c, std::ostream* os) { *os << c.name; }

class BoundedWave : public MediaWorldTest, public ::testing::WithParamInterface<WaveCase> {};

// An empty data chunk, or one that resamples to nothing, once had the decoder copy from or
// to a null buffer (undefined, caught by the sanitizer build), and a 61-byte file claiming 4.2 GB had SDL allocate 4.2
// GB.
TEST_P(BoundedWave, DecodesWhatTheFileHoldsAndNoMore) {
    const WaveCase& c = GetParam();
    WriteBytes(assets.path() / "Sfx/Odd.wav", c.bytes);
    engine::AudioClip* clip = engine::Resources::Load<engine::AudioClip>("Sfx/Odd");
    ASSERT_NE(clip, nullptr);
    engine::ClipSamples samples(*clip);
    std::string error;
    bool loaded = false;
    const size_t largest = LargestSdlAllocation([&] { loaded = samples.Load(error); });
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(samples.pcm().size(), c.samples);
    EXPECT_LT(largest, size_t{1} << 20) << "bounded by the file, not by its header";
}

INSTANTIATE_TEST_SUITE_P(Files, BoundedWave,
                         ::testing::Values(WaveCase{"EmptyData", Wav(0, 0), 0},
                                           WaveCase{"ClaimsFourGigabytesIn61Bytes", Wav(4200000000u, 17), 8},
                                           WaveCase{"ClaimsMoreThanItHolds", Wav(100000, 1000), 500},
                                           WaveCase{"Whole", Wav(1000, 1000), 500},
                                           // Resampled to less than one sample (found by the fuzz target).
                                           WaveCase{"ResampledToNothing", Wav(4, 4, 480802, 2), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mediatest
