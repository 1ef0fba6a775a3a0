/*
 * Scales each frame by one running gain, which Process carries from call to call, so a stream can
 * be fed in blocks of any size.
 */
#include "engine/media/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

// At 44100 Hz and 0.25 s, recover_ is about 1/11025 per frame.
Limiter::Limiter(int sampleRate, float ceiling, float releaseSeconds)
    : ceiling_(std::clamp(ceiling, 1e-3f, 1.f)),
      recover_(1.f - std::exp(-1.f / (std::max(releaseSeconds, 1e-3f) * static_cast<float>(std::max(sampleRate, 1))))) {
}

void Limiter::Process(float* samples, size_t frames, int channels) {
    if (channels <= 0) return;
    const size_t width = static_cast<size_t>(channels);
    for (size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * width;
        float peak = 0.f;
        for (size_t c = 0; c < width; ++c) peak = std::max(peak, std::abs(frame[c]));
        // Recovery comes first, so the raised gain is still checked against the ceiling: a peak of
        // 2 under 0.87 gives 0.435.
        gain_ += (1.f - gain_) * recover_;
        // The same gain on every channel keeps the stereo picture.
        if (peak * gain_ > ceiling_) gain_ = ceiling_ / peak;
        for (size_t c = 0; c < width; ++c) frame[c] *= gain_;
    }
}

}  // namespace engine
