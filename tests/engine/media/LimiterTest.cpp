#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/media/Limiter.h"

namespace mediatest {
namespace {

using engine::Limiter;

constexpr int kRate = 44100;

// Interleaved stereo: a sine of `amplitude` on the left, the same inverted on the right.
std::vector<float> Sine(float amplitude, double seconds, double hz = 220.0) {
    const size_t frames = static_cast<size_t>(seconds * kRate);
    std::vector<float> out(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        const float v = amplitude * static_cast<float>(std::sin(2.0 * M_PI * hz * static_cast<double>(i) / kRate));
        out[2 * i] = v;
        out[2 * i + 1] = -v;
    }
    return out;
}

float Peak(const std::vector<float>& s, size_t from = 0) {
    float p = 0.f;
    for (size_t i = from; i < s.size(); ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

struct LoudCase {
    const char* name;
    float amplitude;
};
void PrintTo(const LoudCase& c, std::ostream* os) { *os << c.name; }

class LimiterLoud : public ::testing::TestWithParam<LoudCase> {};

TEST_P(LimiterLoud, NeverPassesTheCeiling) {
    SCOPED_TRACE(GetParam().name);
    auto s = Sine(GetParam().amplitude, 0.5);
    Limiter limiter(kRate);
    // Odd block sizes, as the device asks for them: the gain carries over between blocks.
    for (size_t at = 0; at < s.size() / 2;) {
        const size_t n = std::min<size_t>(333, s.size() / 2 - at);
        limiter.Process(s.data() + 2 * at, n, 2);
        at += n;
    }
    EXPECT_LE(Peak(s), Limiter::kDefaultCeiling + 1e-6f);
    // The loud part is held near the ceiling, not crushed far below it.
    EXPECT_GT(Peak(s, s.size() / 2), 0.8f * Limiter::kDefaultCeiling);
}

INSTANTIATE_TEST_SUITE_P(Limiter, LimiterLoud,
                         ::testing::Values(LoudCase{"just over", 0.95f}, LoudCase{"twice full scale", 2.f},
                                           LoudCase{"six sounds piled up", 6.f}));

TEST(Limiter, LeavesQuietSoundUntouched) {
    auto s = Sine(0.5f, 0.2);
    const auto before = s;
    Limiter limiter(kRate);
    limiter.Process(s.data(), s.size() / 2, 2);
    EXPECT_EQ(s, before);
    EXPECT_FLOAT_EQ(limiter.gain(), 1.f);
}

TEST(Limiter, RecoversAfterALoudBurst) {
    Limiter limiter(kRate, Limiter::kDefaultCeiling, 0.1f);
    auto loud = Sine(3.f, 0.05);
    limiter.Process(loud.data(), loud.size() / 2, 2);
    EXPECT_LT(limiter.gain(), 0.5f);
    // A second of quiet is ten release times: the gain is back to within a hair of 1.
    auto quiet = Sine(0.3f, 1.0);
    limiter.Process(quiet.data(), quiet.size() / 2, 2);
    EXPECT_GT(limiter.gain(), 0.999f);
    EXPECT_NEAR(Peak(quiet, quiet.size() - 2 * kRate / 10), 0.3f, 0.01f);
}

TEST(Limiter, OneGainForBothChannels) {
    // A loud left and a quiet right keep their ratio.
    std::vector<float> s{2.f, 0.5f};
    Limiter limiter(kRate);
    limiter.Process(s.data(), 1, 2);
    EXPECT_NEAR(s[0] / s[1], 4.f, 1e-4f);
}

}  // namespace
}  // namespace mediatest
