#pragma once
#include <cstdint>

// Byte arithmetic shared by the rasteriser's spans: frame pixels are 32-bit ARGB.
namespace engine {

// x / 255 rounded, for x in [0, 255 * 255].
inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

// Mixes a straight-alpha colour over one frame pixel.
inline uint32_t Over(uint32_t d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    const uint32_t ia = 255 - a;
    return Pack(a + Div255((d >> 24) * ia), Div255(r * a + ((d >> 16) & 255) * ia),
                Div255(g * a + ((d >> 8) & 255) * ia), Div255(b * a + (d & 255) * ia));
}

}  // namespace engine
