#include "engine/render/TriangleSpans.h"

#include <algorithm>
#include <cmath>

#include "engine/render/PixelMath.h"
#include "engine/render/SimdPath.h"

// A pixel's four channels fit one SSE2 register (always there on x86-64), so a span is
// drawn a pixel or two at a time with no set-up: most spans are under ten pixels, too
// short for loops vectorised along the row. The portable loops are built everywhere. With
// AVX2 the shaded spans come eight pixels at a time: the
// close-up glass spans are long. SimdPath chooses.
#if defined(LASTSIP_SIMD_SSE2)
#include <emmintrin.h>
#define LASTSIP_TRIANGLE_SSE2 1
#endif
#if defined(LASTSIP_SIMD_AVX2)
#include <immintrin.h>
#define LASTSIP_TRIANGLE_AVX2 1
#define LASTSIP_AVX2 __attribute__((target("avx2")))
#endif

namespace engine {
namespace {

constexpr int32_t kFixedMax = 255 * 65536;

// Per-channel values in the order a frame pixel holds its bytes: blue, green, red, alpha.
#if LASTSIP_TRIANGLE_SSE2
struct Float4 {
    __m128 v;
};
using Fixed4 = __m128i;  // 16.16 fixed point
inline Float4 Channels(float b, float g, float r, float a) { return {_mm_setr_ps(b, g, r, a)}; }
inline Float4 Splat(float v) { return {_mm_set1_ps(v)}; }
inline Float4 operator+(Float4 p, Float4 q) { return {_mm_add_ps(p.v, q.v)}; }
inline Float4 operator-(Float4 p, Float4 q) { return {_mm_sub_ps(p.v, q.v)}; }
inline Float4 operator*(Float4 p, Float4 q) { return {_mm_mul_ps(p.v, q.v)}; }
inline Float4 Clamp(Float4 v, float lo, float hi) {
    return {_mm_min_ps(_mm_max_ps(v.v, _mm_set1_ps(lo)), _mm_set1_ps(hi))};
}
inline Fixed4 Truncate(Float4 v) { return _mm_cvttps_epi32(v.v); }
inline void Store(Fixed4 v, int32_t out[4]) { _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v); }
inline Fixed4 Load(const int32_t in[4]) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(in)); }
inline void Store(Float4 v, float out[4]) { _mm_storeu_ps(out, v.v); }
// ceil of each lane, for values well inside the int range.
inline Fixed4 Ceil(Float4 v) {
    const __m128i i = _mm_cvttps_epi32(v.v);
    return _mm_sub_epi32(i, _mm_castps_si128(_mm_cmplt_ps(_mm_cvtepi32_ps(i), v.v)));
}
inline int Lane0(Fixed4 v) { return _mm_cvtsi128_si32(v); }
inline int Lane1(Fixed4 v) { return _mm_cvtsi128_si32(_mm_shuffle_epi32(v, 1)); }
#else
struct Float4 {
    float v[4];
};
struct Fixed4 {
    int32_t v[4];
};
inline Float4 Channels(float b, float g, float r, float a) { return Float4{{b, g, r, a}}; }
inline Float4 Splat(float v) { return Float4{{v, v, v, v}}; }
template <class Op>
inline Float4 Lanes(Float4 p, Float4 q, Op op) {
    return Float4{{op(p.v[0], q.v[0]), op(p.v[1], q.v[1]), op(p.v[2], q.v[2]), op(p.v[3], q.v[3])}};
}
inline Float4 operator+(Float4 p, Float4 q) {
    return Lanes(p, q, [](float x, float y) { return x + y; });
}
inline Float4 operator-(Float4 p, Float4 q) {
    return Lanes(p, q, [](float x, float y) { return x - y; });
}
inline Float4 operator*(Float4 p, Float4 q) {
    return Lanes(p, q, [](float x, float y) { return x * y; });
}
inline Float4 Clamp(Float4 v, float lo, float hi) {
    return Lanes(v, v, [&](float x, float) { return std::clamp(x, lo, hi); });
}
inline Fixed4 Truncate(Float4 v) {
    Fixed4 out;
    for (int i = 0; i < 4; ++i) out.v[i] = static_cast<int32_t>(v.v[i]);
    return out;
}
inline void Store(Fixed4 v, int32_t out[4]) { std::copy(v.v, v.v + 4, out); }
inline Fixed4 Load(const int32_t in[4]) { return Fixed4{{in[0], in[1], in[2], in[3]}}; }
inline void Store(Float4 v, float out[4]) { std::copy(v.v, v.v + 4, out); }
inline Fixed4 Ceil(Float4 v) {
    Fixed4 out;
    for (int i = 0; i < 4; ++i) {
        out.v[i] = static_cast<int32_t>(v.v[i]);
        out.v[i] += static_cast<float>(out.v[i]) < v.v[i];
    }
    return out;
}
inline int Lane0(Fixed4 v) { return v.v[0]; }
inline int Lane1(Fixed4 v) { return v.v[1]; }
#endif

inline Float4 Channels(SDL_Color c) {
    return Channels(static_cast<float>(c.b), static_cast<float>(c.g), static_cast<float>(c.r), static_cast<float>(c.a));
}
// Colour values (0-255) as 16.16, clamped into the range.
inline Fixed4 ToFixed(Float4 v) { return Truncate(Clamp(v, 0.f, 255.f) * Splat(65536.f)); }
// Per-pixel steps as 16.16: a sliver can change colour by more than the whole range per
// pixel, and the step stays within it.
inline Fixed4 ToFixedStep(Float4 v) {
    return Truncate(Clamp(v * Splat(65536.f), -static_cast<float>(kFixedMax), static_cast<float>(kFixedMax)));
}
// c + k × d in each lane, wrapping as k steps of d do.
inline Fixed4 Advance(Fixed4 c, Fixed4 d, int k) {
    if (k == 0) return c;
    int32_t cs[4], ds[4];
    Store(c, cs);
    Store(d, ds);
    for (int i = 0; i < 4; ++i)
        cs[i] = static_cast<int32_t>(static_cast<uint32_t>(cs[i]) +
                                     static_cast<uint32_t>(ds[i]) * static_cast<uint32_t>(k));
    return Load(cs);
}

#if LASTSIP_TRIANGLE_SSE2
// The span loops take colours anywhere in 16.16 and saturate them into 0-255, so the
// rounding of a plane at a triangle's corners cannot wrap a channel.

// x / 255 rounded, per 16-bit lane, for x in [0, 255 * 255]: the same as `Div255`.
inline __m128i Div255x8(__m128i x) {
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Two pixels' colours (16.16) as 16-bit lanes in 0-255.
inline __m128i Colours16(Fixed4 c0, Fixed4 c1) {
    const __m128i packed = _mm_packs_epi32(_mm_srai_epi32(c0, 16), _mm_srai_epi32(c1, 16));
    return _mm_min_epi16(_mm_max_epi16(packed, _mm_setzero_si128()), _mm_set1_epi16(255));
}

// Straight-alpha colours over frame pixels, two pixels in 16-bit lanes, as `Over`: alpha
// comes out as a + (255 - a) * da / 255, which is (255 * a + (255 - a) * da) / 255.
inline __m128i Over16(__m128i dst, __m128i src) {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xff), 0xff);
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    const __m128i colour = _mm_or_si128(src, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    return Div255x8(_mm_add_epi16(_mm_mullo_epi16(colour, a), _mm_mullo_epi16(dst, ia)));
}

// Runs `kernel(old four pixels) -> new four` along a span. Spans are mostly a few pixels,
// so where the row has room past the span's end (`room`), the last group is read and
// written whole, the pixels past the end masked back to what they were: no tail to branch on.
template <class Kernel>
inline void Groups(uint32_t* row, int n, bool room, Kernel&& kernel) {
    const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3);
    int i = 0;
    if (room) {
        for (; i < n; i += 4) {
            __m128i* p = reinterpret_cast<__m128i*>(row + i);
            const __m128i old = _mm_loadu_si128(p), keep = _mm_cmpgt_epi32(_mm_set1_epi32(n - i), lanes);
            _mm_storeu_si128(p, _mm_or_si128(_mm_and_si128(keep, kernel(old)), _mm_andnot_si128(keep, old)));
        }
        return;
    }
    for (; i + 4 <= n; i += 4) {
        __m128i* p = reinterpret_cast<__m128i*>(row + i);
        _mm_storeu_si128(p, kernel(_mm_loadu_si128(p)));
    }
    if (i == n) return;
    // At the target's right end: the rest through a scratch group.
    uint32_t scratch[4] = {};
    std::copy(row + i, row + n, scratch);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(scratch),
                     kernel(_mm_loadu_si128(reinterpret_cast<const __m128i*>(scratch))));
    std::copy(scratch, scratch + (n - i), row + i);
}

inline void FillSpan(uint32_t* row, int n, bool room, uint32_t pixel) {
    const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
    Groups(row, n, room, [&](__m128i) { return four; });
}

// Colours stepped per pixel, four pixels at a time.
struct Stepper {
    Fixed4 c0, c1, c2, c3, d4;
    Stepper(Fixed4 c, Fixed4 d) {
        c0 = c, c1 = _mm_add_epi32(c0, d), c2 = _mm_add_epi32(c1, d), c3 = _mm_add_epi32(c2, d);
        d4 = _mm_slli_epi32(d, 2);
    }
    void Next() {
        c0 = _mm_add_epi32(c0, d4), c1 = _mm_add_epi32(c1, d4), c2 = _mm_add_epi32(c2, d4), c3 = _mm_add_epi32(c3, d4);
    }
};

inline void ShadeSpan(uint32_t* row, int n, bool room, Fixed4 c, Fixed4 d) {
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
    Stepper s(c, d);
    Groups(row, n, room, [&](__m128i) {
        const __m128i p01 = _mm_packs_epi32(_mm_srai_epi32(s.c0, 16), _mm_srai_epi32(s.c1, 16));
        const __m128i p23 = _mm_packs_epi32(_mm_srai_epi32(s.c2, 16), _mm_srai_epi32(s.c3, 16));
        s.Next();
        return _mm_or_si128(_mm_packus_epi16(p01, p23), opaque);
    });
}

inline void BlendShadeSpan(uint32_t* row, int n, bool room, Fixed4 c, Fixed4 d) {
    Stepper s(c, d);
    Groups(row, n, room, [&](__m128i dst) {
        const __m128i lo = Over16(_mm_unpacklo_epi8(dst, _mm_setzero_si128()), Colours16(s.c0, s.c1));
        const __m128i hi = Over16(_mm_unpackhi_epi8(dst, _mm_setzero_si128()), Colours16(s.c2, s.c3));
        s.Next();
        return _mm_packus_epi16(lo, hi);
    });
}
#if LASTSIP_TRIANGLE_AVX2

// As `Groups`, eight pixels at a time.
template <class Kernel>
LASTSIP_AVX2 inline void Groups8(uint32_t* row, int n, bool room, Kernel&& kernel) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    int i = 0;
    // Whole groups first; the last one, when the row has room, read and written whole
    // with the pixels past the span's end masked back to what they were.
    for (; i + 8 <= n; i += 8) {
        __m256i* p = reinterpret_cast<__m256i*>(row + i);
        _mm256_storeu_si256(p, kernel(_mm256_loadu_si256(p)));
    }
    if (i == n) return;
    if (room) {
        __m256i* p = reinterpret_cast<__m256i*>(row + i);
        const __m256i old = _mm256_loadu_si256(p), keep = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lanes);
        _mm256_storeu_si256(p, _mm256_blendv_epi8(old, kernel(old), keep));
        return;
    }
    uint32_t scratch[8] = {};
    std::copy(row + i, row + n, scratch);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(scratch),
                        kernel(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(scratch))));
    std::copy(scratch, scratch + (n - i), row + i);
}

// Eight pixels' colours: 128-bit halves hold pixels k and k + 4, as AVX2's unpacking and
// packing work within halves, so pixels 0-3 and 4-7 come out in order.
struct Stepper8 {
    __m256i c0, c1, c2, c3, d8;
    LASTSIP_AVX2 Stepper8(Fixed4 c, Fixed4 d) {
        const Fixed4 d4 = _mm_slli_epi32(d, 2);
        Fixed4 k = c;
        __m256i* out[4] = {&c0, &c1, &c2, &c3};
        for (__m256i* o : out) {
            *o = _mm256_inserti128_si256(_mm256_castsi128_si256(k), _mm_add_epi32(k, d4), 1);
            k = _mm_add_epi32(k, d);
        }
        d8 = _mm256_broadcastsi128_si256(_mm_slli_epi32(d, 3));
    }
    LASTSIP_AVX2 void Next() {
        c0 = _mm256_add_epi32(c0, d8), c1 = _mm256_add_epi32(c1, d8), c2 = _mm256_add_epi32(c2, d8);
        c3 = _mm256_add_epi32(c3, d8);
    }
};

LASTSIP_AVX2 inline __m256i Colours16x8(__m256i p, __m256i q) {
    // Packing saturates below at 0; only the top needs a clamp.
    const __m256i packed = _mm256_packus_epi32(_mm256_srai_epi32(p, 16), _mm256_srai_epi32(q, 16));
    return _mm256_min_epu16(packed, _mm256_set1_epi16(255));
}

// `Over16` for four pixels.
LASTSIP_AVX2 inline __m256i Over16x8(__m256i dst, __m256i src) {
    const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, 0xff), 0xff);
    const __m256i ia = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    const __m256i alpha = _mm256_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255);
    const __m256i mixed =
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_or_si256(src, alpha), a), _mm256_mullo_epi16(dst, ia));
    return _mm256_mulhi_epu16(_mm256_add_epi16(mixed, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

LASTSIP_AVX2 void ShadeSpan8(uint32_t* row, int n, bool room, Fixed4 c, Fixed4 d) {
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    Stepper8 s(c, d);
    Groups8(row, n, room, [&](__m256i) LASTSIP_AVX2 {
        const __m256i p01 = _mm256_packs_epi32(_mm256_srai_epi32(s.c0, 16), _mm256_srai_epi32(s.c1, 16));
        const __m256i p23 = _mm256_packs_epi32(_mm256_srai_epi32(s.c2, 16), _mm256_srai_epi32(s.c3, 16));
        s.Next();
        return _mm256_or_si256(_mm256_packus_epi16(p01, p23), opaque);
    });
}

// Colours stepped along a span and mixed over the frame by `over` (two pixels' 16-bit
// lanes at a time).
template <class Mix>
LASTSIP_AVX2 inline void MixShadeSpan8(uint32_t* row, int n, bool room, Fixed4 c, Fixed4 d, Mix over) {
    Stepper8 s(c, d);
    Groups8(row, n, room, [&](__m256i dst) LASTSIP_AVX2 {
        const __m256i lo = over(_mm256_unpacklo_epi8(dst, _mm256_setzero_si256()), Colours16x8(s.c0, s.c1));
        const __m256i hi = over(_mm256_unpackhi_epi8(dst, _mm256_setzero_si256()), Colours16x8(s.c2, s.c3));
        s.Next();
        return _mm256_packus_epi16(lo, hi);
    });
}

LASTSIP_AVX2 void BlendShadeSpan8(uint32_t* row, int n, bool room, Fixed4 c, Fixed4 d) {
    MixShadeSpan8(row, n, room, c, d, [&](__m256i dst, __m256i src) LASTSIP_AVX2 { return Over16x8(dst, src); });
}

// `BlendShadeSpan8` where the whole triangle has one alpha `a` (glass, liquids: their light
// tints the colour only): the same pixels, with the blend's weights worked out once.
LASTSIP_AVX2 void BlendShadeSpan8(uint32_t* row, int n, bool room, Fixed4 c, Fixed4 d, int a) {
    const auto w = static_cast<int16_t>(a), iw = static_cast<int16_t>(255 - a);
    const auto full = static_cast<int16_t>(255 * a + 128);
    // Colour times alpha, and 255 times alpha in the alpha lane, as `Over16x8`.
    const __m256i weight = _mm256_setr_epi16(w, w, w, 0, w, w, w, 0, w, w, w, 0, w, w, w, 0);
    const __m256i inverse = _mm256_set1_epi16(iw);
    const __m256i bias =
        _mm256_setr_epi16(128, 128, 128, full, 128, 128, 128, full, 128, 128, 128, full, 128, 128, 128, full);
    MixShadeSpan8(row, n, room, c, d, [&](__m256i dst, __m256i src) LASTSIP_AVX2 {
        const __m256i mixed = _mm256_add_epi16(_mm256_mullo_epi16(src, weight), _mm256_mullo_epi16(dst, inverse));
        return _mm256_mulhi_epu16(_mm256_add_epi16(mixed, bias), _mm256_set1_epi16(257));
    });
}
#endif
#endif

// The portable spans, a pixel at a time: what every vector path must match.
inline uint32_t Channel(int32_t v) { return static_cast<uint32_t>(std::clamp(v >> 16, 0, 255)); }

inline void FillSpanPortable(uint32_t* row, int n, uint32_t pixel) { std::fill(row, row + n, pixel); }

inline void ShadeSpanPortable(uint32_t* row, int n, Fixed4 colour, Fixed4 step) {
    int32_t c[4], d[4];
    Store(colour, c);
    Store(step, d);
    for (int i = 0; i < n; ++i) {
        row[i] = Pack(255, Channel(c[2]), Channel(c[1]), Channel(c[0]));
        for (int k = 0; k < 4; ++k)
            c[k] = static_cast<int32_t>(static_cast<uint32_t>(c[k]) + static_cast<uint32_t>(d[k]));
    }
}

inline void BlendShadeSpanPortable(uint32_t* row, int n, Fixed4 colour, Fixed4 step) {
    int32_t c[4], d[4];
    Store(colour, c);
    Store(step, d);
    for (int i = 0; i < n; ++i) {
        row[i] = Over(row[i], Channel(c[2]), Channel(c[1]), Channel(c[0]), Channel(c[3]));
        for (int k = 0; k < 4; ++k)
            c[k] = static_cast<int32_t>(static_cast<uint32_t>(c[k]) + static_cast<uint32_t>(d[k]));
    }
}

inline void BlendFlatPortable(uint32_t* row, int n, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    for (int i = 0; i < n; ++i) row[i] = Over(row[i], r, g, b, a);
}

// The build's best path for each span where SimdPath allows it, else the portable one.
inline void FillSpanOn(SimdPath::Path path, uint32_t* row, int n, [[maybe_unused]] bool room, uint32_t pixel) {
#if LASTSIP_TRIANGLE_SSE2
    if (path != SimdPath::Path::Portable) return FillSpan(row, n, room, pixel);
#endif
    (void)path;
    FillSpanPortable(row, n, pixel);
}

inline void ShadeSpanOn(SimdPath::Path path, uint32_t* row, int n, [[maybe_unused]] bool room, Fixed4 c, Fixed4 d) {
#if LASTSIP_TRIANGLE_SSE2
    if (path != SimdPath::Path::Portable) return ShadeSpan(row, n, room, c, d);
#endif
    (void)path;
    ShadeSpanPortable(row, n, c, d);
}

inline void BlendShadeSpanOn(SimdPath::Path path, uint32_t* row, int n, [[maybe_unused]] bool room, Fixed4 c,
                             Fixed4 d) {
#if LASTSIP_TRIANGLE_SSE2
    if (path != SimdPath::Path::Portable) return BlendShadeSpan(row, n, room, c, d);
#endif
    (void)path;
    BlendShadeSpanPortable(row, n, c, d);
}

// Texels along a span at (u, v) in texels, filtered between the four nearest (the room's
// surfaces are seen magnified, where nearest texels show as blocks), times the stepped colour.
// (u, v) and the colour are the span's at its pixel 0, of which pixels [first, first + n) are drawn.
void TextureSpan(uint32_t* row, int first, int n, const Texels& t, float u, float v, float du, float dv,
                 const int32_t c[4], const int32_t d[4], bool blend) {
    const int maxX = t.width - 1, maxY = t.height - 1;
    // Texel centres sit at half steps; weights in 1/256.
    const float u0 = u - 0.5f, v0 = v - 0.5f;
    row -= first;
    for (int i = first; i < first + n; ++i) {
        const float fu = std::clamp(u0 + du * static_cast<float>(i), 0.f, static_cast<float>(maxX));
        const float fv = std::clamp(v0 + dv * static_cast<float>(i), 0.f, static_cast<float>(maxY));
        const int x0 = static_cast<int>(fu), y0 = static_cast<int>(fv);
        const int x1 = std::min(x0 + 1, maxX), y1 = std::min(y0 + 1, maxY);
        const auto wx = static_cast<uint32_t>((fu - static_cast<float>(x0)) * 256.f);
        const auto wy = static_cast<uint32_t>((fv - static_cast<float>(y0)) * 256.f);
        const uint8_t* r0 = t.rgba + static_cast<size_t>(y0) * t.pitch * 4;
        const uint8_t* r1 = t.rgba + static_cast<size_t>(y1) * t.pitch * 4;
        const uint8_t *p00 = r0 + x0 * 4, *p01 = r0 + x1 * 4, *p10 = r1 + x0 * 4, *p11 = r1 + x1 * 4;
        uint32_t texel[4];
        for (int k = 0; k < 4; ++k) {
            const uint32_t top = p00[k] * (256 - wx) + p01[k] * wx, bottom = p10[k] * (256 - wx) + p11[k] * wx;
            texel[k] = (top * (256 - wy) + bottom * wy + (1u << 15)) >> 16;
        }
        auto channel = [&](int k) { return static_cast<uint32_t>(c[k] + d[k] * i) >> 16; };
        const uint32_t r = Div255(texel[0] * channel(2)), g = Div255(texel[1] * channel(1));
        const uint32_t b = Div255(texel[2] * channel(0)), a = Div255(texel[3] * channel(3));
        row[i] = blend ? Over(row[i], r, g, b, a) : Pack(a, r, g, b);
    }
}

inline void BlendFlat(SimdPath::Path path, uint32_t* row, int n, [[maybe_unused]] bool room, uint32_t r, uint32_t g,
                      uint32_t b, uint32_t a) {
    if (path == SimdPath::Path::Portable) return BlendFlatPortable(row, n, r, g, b, a);
#if LASTSIP_TRIANGLE_SSE2
    // Alpha as in `Over16`.
    const auto ia = static_cast<int16_t>(255 - a), ca = static_cast<int16_t>(255 * a);
    const auto cb = static_cast<int16_t>(b * a), cg = static_cast<int16_t>(g * a), cr = static_cast<int16_t>(r * a);
    const __m128i colour = _mm_setr_epi16(cb, cg, cr, ca, cb, cg, cr, ca), inverse = _mm_set1_epi16(ia);
    auto mix = [&](__m128i dst) { return Div255x8(_mm_add_epi16(colour, _mm_mullo_epi16(dst, inverse))); };
    Groups(row, n, room, [&](__m128i dst) {
        return _mm_packus_epi16(mix(_mm_unpacklo_epi8(dst, _mm_setzero_si128())),
                                mix(_mm_unpackhi_epi8(dst, _mm_setzero_si128())));
    });
#else
    BlendFlatPortable(row, n, r, g, b, a);
#endif
}

// ceil for the small values of screen positions, without a call into the maths library
// where the processor has no rounding instruction.
inline int Ceil(float v) {
    const int i = static_cast<int>(v);
    return i + (static_cast<float>(i) < v);
}

// The rows a triangle covers, its vertices sorted from the top: the long edge v0-v2 on
// one side, v0-v1 then v1-v2 on the other.
struct Rows {
    float x0, y0, x1, y1;
    float longSlope, upperSlope, lowerSlope;
    bool longOnLeft;
    int begin, split, end;  // rows [begin, split) lie above v1, [split, end) below

    // Calls `span(row, x, n, room, yc, skip, whole)` for each row's pixels whose centres lie
    // in [left edge, right edge) inside `clip`, yc being the row's centre. The row's span
    // in the whole target starts `skip` pixels before x and is `whole` long: a span's
    // colours are stepped from its start, so a clipped one carries on from where the whole
    // one would be, and draws the same pixels.
    template <class Span>
    void ForEach(const PixelTarget& target, const SDL_Rect& clip, const Span& span) const {
        // Both edges at once: lane 0 the left, lane 1 the right; the short one changes at v1.
        auto edges = [&](float along, float across) {
            return longOnLeft ? Channels(along, across, 0.f, 0.f) : Channels(across, along, 0.f, 0.f);
        };
        const Edges upper{edges(x0, x0), edges(y0, y0), edges(longSlope, upperSlope)};
        const Edges lower{edges(x0, x1), edges(y0, y1), edges(longSlope, lowerSlope)};
        Cover(begin, split, end, upper, lower, clip.x, clip.x + clip.w, target, span);
    }

    struct Edges {
        Float4 x, y, slope;
    };

    // Everything by value, so the loop keeps it in registers across the span's stores.
    template <class Span>
    static void Cover(int from, int split, int to, Edges e, Edges lower, int lo, int hi, PixelTarget target,
                      Span span) {
        const float width = static_cast<float>(target.width);
        for (int row = from; row < to; ++row) {
            if (row == split) e = lower;
            const float yc = static_cast<float>(row) + 0.5f;
            // Pixels whose centres lie in [left, right), clamped into the target: ceil(x - 0.5);
            // then into the clip.
            const Fixed4 edge = Ceil(Clamp(e.x + (Splat(yc) - e.y) * e.slope, 0.f, width) - Splat(0.5f));
            const int ws = Lane0(edge), we = Lane1(edge);
            const int xs = std::max(ws, lo), xe = std::min(we, hi);
            const int n = xe - xs;
            // Whole groups of four fit in the row: see `Groups`.
            const bool room = xs + ((n + 3) & ~3) <= target.width;
            if (n > 0)
                span(target.pixels + static_cast<size_t>(row) * target.pitch + xs, xs, n, room, yc, xs - ws, we - ws);
        }
    }
};

#if LASTSIP_TRIANGLE_AVX2
// A shaded triangle's rows eight pixels at a time, the row loop and the span's kernel in
// one function: its constants stay in registers from row to row, with no call per span.
// Blending, `alpha` is the triangle's one alpha, or -1 where it varies.
template <bool kBlend, class RowStart>
LASTSIP_AVX2 __attribute__((flatten)) void ShadeRows8(const Rows& rows, const PixelTarget& target, const SDL_Rect& clip,
                                                      const RowStart& rowStart, Fixed4 step, int alpha) {
    const int width = target.width;
    rows.ForEach(target, clip, [&](uint32_t* row, int xs, int n, bool, float yc, int skip, int) LASTSIP_AVX2 {
        const bool room = xs + ((n + 7) & ~7) <= width;
        const Fixed4 start = Advance(ToFixed(rowStart(xs - skip, yc)), step, skip);
        if constexpr (!kBlend)
            ShadeSpan8(row, n, room, start, step);
        else if (alpha >= 0)
            BlendShadeSpan8(row, n, room, start, step, alpha);
        else
            BlendShadeSpan8(row, n, room, start, step);
    });
}
#endif

}  // namespace

void BlendFlatSpan(uint32_t* row, int n, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    BlendFlat(SimdPath::Current(), row, n, false, r, g, b, a);
}

void FillTriangle(const PixelTarget& target, const SDL_Rect& clip, const SDL_Vertex& va, const SDL_Vertex& vb,
                  const SDL_Vertex& vc, const Texels* tex, bool blend) {
    if (clip.w <= 0 || clip.h <= 0) return;
    const SimdPath::Path path = SimdPath::Current();
    // Sorted from the top; equal heights keep their order.
    const SDL_Vertex* v[3] = {&va, &vb, &vc};
    if (v[1]->position.y < v[0]->position.y) std::swap(v[0], v[1]);
    if (v[2]->position.y < v[1]->position.y) {
        std::swap(v[1], v[2]);
        if (v[1]->position.y < v[0]->position.y) std::swap(v[0], v[1]);
    }
    const float x0 = v[0]->position.x, y0 = v[0]->position.y;
    const float x1 = v[1]->position.x, y1 = v[1]->position.y;
    const float x2 = v[2]->position.x, y2 = v[2]->position.y;
    const float det = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
    if (!(std::abs(det) > 1e-12f) || !std::isfinite(det)) return;

    // Rows whose centres lie in [y0, y2); those above v1 take the edge v0-v1.
    const float top = static_cast<float>(clip.y), bottom = static_cast<float>(clip.y + clip.h);
    Rows rows;
    rows.begin = std::max(Ceil(std::clamp(y0, top - 1.f, bottom + 1.f) - 0.5f), clip.y);
    rows.end = std::min(Ceil(std::clamp(y2, top - 1.f, bottom + 1.f) - 0.5f), clip.y + clip.h);
    if (rows.begin >= rows.end) return;
    rows.split = std::clamp(Ceil(std::clamp(y1, top - 1.f, bottom + 1.f) - 0.5f), rows.begin, rows.end);
    while (rows.split > rows.begin && static_cast<float>(rows.split - 1) + 0.5f >= y1) --rows.split;
    while (rows.split < rows.end && static_cast<float>(rows.split) + 0.5f < y1) ++rows.split;
    rows.x0 = x0, rows.y0 = y0, rows.x1 = x1, rows.y1 = y1;
    rows.longSlope = (x2 - x0) / (y2 - y0);
    rows.upperSlope = y1 > y0 ? (x1 - x0) / (y1 - y0) : 0.f;
    rows.lowerSlope = y2 > y1 ? (x2 - x1) / (y2 - y1) : 0.f;
    rows.longOnLeft = det > 0.f;

    const SDL_Color c0 = v[0]->color, c1 = v[1]->color, c2 = v[2]->color;
    const bool flat = c0.r == c1.r && c0.r == c2.r && c0.g == c1.g && c0.g == c2.g && c0.b == c1.b && c0.b == c2.b &&
                      c0.a == c1.a && c0.a == c2.a;
    if (flat && !tex) {
        if (blend && c0.a == 0) return;
        if (!blend || c0.a == 255) {
            const uint32_t pixel = Pack(c0.a, c0.r, c0.g, c0.b);
            rows.ForEach(target, clip, [=](uint32_t* row, int, int n, bool room, float, int, int) {
                FillSpanOn(path, row, n, room, pixel);
            });
        } else {
            rows.ForEach(target, clip, [=](uint32_t* row, int, int n, bool room, float, int, int) {
                BlendFlat(path, row, n, room, c0.r, c0.g, c0.b, c0.a);
            });
        }
        return;
    }

    // Each colour channel is a plane over the screen: its value at (x0, y0) plus steps per
    // pixel, all four channels at once. One division per triangle; the planes only multiply.
    const Float4 invDet = Splat(1.f / det);
    const Float4 ey1 = Splat(y1 - y0), ey2 = Splat(y2 - y0), ex1 = Splat(x1 - x0), ex2 = Splat(x2 - x0);
    const Float4 at = Channels(c0), d1 = Channels(c1) - at, d2 = Channels(c2) - at;
    const Float4 dx = (d1 * ey2 - d2 * ey1) * invDet;
    const Float4 dy = (d2 * ex1 - d1 * ex2) * invDet;
    const Fixed4 step = ToFixedStep(dx);
    auto rowStart = [=](int xs, float yc) {
        const float px = static_cast<float>(xs) + 0.5f - x0, py = yc - y0;
        return at + dx * Splat(px) + dy * Splat(py);
    };

    // Covered pixel centres lie inside the triangle, so their values lie between the corners'
    // up to rounding, which the spans saturate. That holds unless the plane is so steep
    // (a sliver) that its rounding reaches whole levels: the bounding box bounds how far a
    // row can carry a value, and such triangles bend each row's step to end inside 0-255.
    const float width = std::max({x0, x1, x2}) - std::min({x0, x1, x2});
    const float height = y2 - y0;
    float reach[4];
    Store(dx * dx * Splat(width * width) + dy * dy * Splat(height * height), reach);
    const float kTame = 2048.f * 2048.f;
    if (!tex && reach[0] < kTame && reach[1] < kTame && reach[2] < kTame && reach[3] < kTame) {
#if LASTSIP_TRIANGLE_AVX2
        if (path == SimdPath::Path::Avx2) {
            if (blend) {
                // One alpha when the corners agree: the plane is then flat in alpha.
                const int alpha = c0.a == c1.a && c0.a == c2.a ? c0.a : -1;
                ShadeRows8<true>(rows, target, clip, rowStart, step, alpha);
            } else {
                ShadeRows8<false>(rows, target, clip, rowStart, step, -1);
            }
            return;
        }
#endif
        if (blend) {
            rows.ForEach(target, clip, [=](uint32_t* row, int xs, int n, bool room, float yc, int skip, int) {
                BlendShadeSpanOn(path, row, n, room, Advance(ToFixed(rowStart(xs - skip, yc)), step, skip), step);
            });
        } else {
            rows.ForEach(target, clip, [=](uint32_t* row, int xs, int n, bool room, float yc, int skip, int) {
                ShadeSpanOn(path, row, n, room, Advance(ToFixed(rowStart(xs - skip, yc)), step, skip), step);
            });
        }
        return;
    }

    int32_t triangleStep[4];
    Store(step, triangleStep);
    float uv[2][3] = {};
    if (tex) {
        const float w = static_cast<float>(tex->width), h = static_cast<float>(tex->height);
        for (int i = 0; i < 3; ++i) uv[0][i] = v[i]->tex_coord.x * w, uv[1][i] = v[i]->tex_coord.y * h;
    }
    // The texture's planes, as the colours' (u then v).
    float texAt[2], texDx[2], texDy[2];
    for (int k = 0; k < 2; ++k) {
        const float a1 = uv[k][1] - uv[k][0], a2 = uv[k][2] - uv[k][0];
        texAt[k] = uv[k][0];
        texDx[k] = (a1 * (y2 - y0) - a2 * (y1 - y0)) * (1.f / det);
        texDy[k] = (a2 * (x1 - x0) - a1 * (x2 - x0)) * (1.f / det);
    }
    rows.ForEach(target, clip, [&](uint32_t* row, int xs, int n, bool room, float yc, int skip, int whole) {
        // The whole span's start and step, as drawn unclipped.
        const int ws = xs - skip;
        int32_t c[4], d[4];
        Store(ToFixed(rowStart(ws, yc)), c);
        // Only where a row's end would leave 0-255 (the plane extrapolated past a vertex) is
        // its step bent to land inside.
        for (int k = 0; k < 4; ++k) {
            d[k] = triangleStep[k];
            const int64_t end = c[k] + static_cast<int64_t>(d[k]) * (whole - 1);
            if (end < 0 || end > kFixedMax) {
                const int64_t inside = std::clamp<int64_t>(end, 0, kFixedMax);
                d[k] = whole > 1 ? static_cast<int32_t>((inside - c[k]) / (whole - 1)) : 0;
            }
        }
        if (tex) {
            const float px = static_cast<float>(ws) + 0.5f - x0, py = yc - y0;
            const float u = texAt[0] + texDx[0] * px + texDy[0] * py, vv = texAt[1] + texDx[1] * px + texDy[1] * py;
            TextureSpan(row, skip, n, *tex, u, vv, texDx[0], texDx[1], c, d, blend);
        } else if (blend) {
            BlendShadeSpanOn(path, row, n, room, Advance(Load(c), Load(d), skip), Load(d));
        } else {
            ShadeSpanOn(path, row, n, room, Advance(Load(c), Load(d), skip), Load(d));
        }
    });
}

}  // namespace engine
