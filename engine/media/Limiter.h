#pragma once
#include <cstddef>

namespace engine {

// Keeps a mixed stream under a ceiling so that sounds piling up over the music never
// clip: where a frame would pass the ceiling the gain drops to fit it at once, and it
// recovers towards 1 over the release time. The output can therefore never exceed the
// ceiling; below it the signal passes untouched once the gain has recovered.
// tools/check/mix_check.py runs the same steps over the game's clips.
class Limiter {
public:
    // -1.2 dBFS: a hair under -1 dBFS, so the device's own rounding cannot reach it.
    static constexpr float kDefaultCeiling = 0.870964f;

    explicit Limiter(int sampleRate, float ceiling = kDefaultCeiling, float releaseSeconds = 0.25f);

    // Interleaved float frames, changed in place.
    void Process(float* samples, size_t frames, int channels);

    float ceiling() const { return ceiling_; }
    // The gain applied to the last frame (1 when nothing was held back).
    float gain() const { return gain_; }

private:
    float ceiling_;
    float recover_;  // share of the distance to 1 regained per frame
    float gain_ = 1.f;
};

}  // namespace engine
