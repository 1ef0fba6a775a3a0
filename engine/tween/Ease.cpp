/*
 * Maps linear progress to eased progress with one formula per curve, after pinning both ends to
 * exactly 0 and 1 so that rounding cannot leave a finished tween short of its end value.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

float Evaluate(Ease ease, float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.f * t * t : -1.f + (4.f - 2.f * t) * t;
        case Ease::OutCubic: {
            const float u = t - 1.f;
            return u * u * u + 1.f;
        }
        case Ease::InOutSine:
            return -(std::cos(3.14159265f * t) - 1.f) / 2.f;
        case Ease::OutBack: {
            // Overshoots before settling: t = 0.5 gives 1 - 0.338 + 0.425, about 1.088.
            const float c1 = 1.70158f, c3 = c1 + 1.f, u = t - 1.f;
            return 1.f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

}  // namespace engine
