/*
 * Writes pictures, rectangles and triangles into the caller's 32-bit ARGB pixels, with row loops
 * picked at run time for the processor. SetTarget must come first: the drawing methods write
 * through target_, and the clip it resets is cut to that target, so drawing cut to the clip stays
 * in the frame. Blit takes one of two routes: pictures at their own size go row by row, skipping
 * transparent parts and copying opaque ones, while scaled pictures are mixed from two source rows
 * and then across columns. The scratch vectors for scaling are kept between calls. Saving and
 * restoring copy frame pixels to and from a tightly packed buffer.
 */
#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/PixelMath.h"
#include "engine/render/SimdPath.h"
#include "engine/render/TriangleSpans.h"

#if defined(LASTSIP_SIMD_SSE2)
#include <emmintrin.h>
#endif
#if defined(LASTSIP_SIMD_AVX2)
#include <immintrin.h>
#define LASTSIP_AVX2_ROWS 1
#endif

// The span loops are written so the compiler can vectorise them: the portable build is
// the target's baseline (SSE2 on x86-64); where AVX2 is built, each loop is built a second
// time for it (the `...Avx2` wrappers below), taken when SimdPath says so.
#define LASTSIP_SPAN_LOOP __attribute__((always_inline)) inline

namespace engine {
namespace {

// One row of a picture drawn 1:1, times a colour.
LASTSIP_SPAN_LOOP void CopyRow(uint32_t* __restrict row, int n, const uint8_t* __restrict src, uint32_t mr, uint32_t mg,
                               uint32_t mb, uint32_t ma, bool blend) {
    // Most pictures are drawn in plain white: nothing to multiply.
    const bool plain = (mr & mg & mb & ma) == 255;
    // The three cases differ only in work saved. With blending off the source's alpha, times ma,
    // is stored in the frame as it is.
    if (blend && plain) {
        for (int i = 0; i < n; ++i) {
            const uint8_t* p = src + i * 4;
            row[i] = Over(row[i], p[0], p[1], p[2], p[3]);
        }
    } else if (blend) {
        for (int i = 0; i < n; ++i) {
            const uint8_t* p = src + i * 4;
            // The tint is applied before mixing, so the tinted alpha decides the cover: a texel
            // alpha of 128 under ma 128 mixes with alpha 64.
            row[i] = Over(row[i], Div255(p[0] * mr), Div255(p[1] * mg), Div255(p[2] * mb), Div255(p[3] * ma));
        }
    } else {
        for (int i = 0; i < n; ++i) {
            const uint8_t* p = src + i * 4;
            row[i] = Pack(Div255(p[3] * ma), Div255(p[0] * mr), Div255(p[1] * mg), Div255(p[2] * mb));
        }
    }
}

// A kept picture's row drawn over the frame's, 16 bits a channel, several pixels at once.
// Tinted, each channel is first Div255(s * m). Blended, each colour channel is
// Div255(s * a + d * (255 - a)); with the source's alpha lane taken as 255 the alpha
// comes out as a + Div255(da * (255 - a)), as Over gives it.
#if defined(__SSE2__)
inline __m128i Div255Lanes(__m128i x) {
    // Unsigned 16-bit lanes are just wide enough: the largest input, 255 * 255 = 65025, grows to
    // 65153 and then 65407, still below 65536. The shifts must be logical, as lanes above 32767
    // would count as negative in an arithmetic one.
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Works on two pixels, each four lanes in the order blue, green, red, alpha. `d` is not used
// unless `blend` is set.
inline __m128i PixelLanes(__m128i s, __m128i d, bool plain, bool blend, __m128i m) {
    if (!plain) s = Div255Lanes(_mm_mullo_epi16(s, m));
    if (!blend) return s;
    // Copies each pixel's alpha, its lane 3, into all four of its lanes; this has to follow the
    // tint so that the tinted alpha is used.
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    // An OR is enough to set the alpha lane to 255, since no lane is above 255 here.
    s = _mm_or_si128(s, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    // The two weights add up to 255, so the sum never passes 65025 and cannot wrap. With s 200, a
    // 128 and d 100 it is 25600 + 12700 = 38300, which gives 150.
    return Div255Lanes(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, ia)));
}

// The whole groups of four pixels; returns how many pixels it drew.
int PixelRowSse2(uint32_t* row, const uint32_t* src, int n, bool plain, bool blend, __m128i m) {
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // Without blending the frame is not read at all.
        const __m128i d = blend ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)) : zero;
        const __m128i lo = PixelLanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), plain, blend, m);
        const __m128i hi = PixelLanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), plain, blend, m);
        // Every lane is already in 0-255, so the saturating pack changes no value.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_packus_epi16(lo, hi));
    }
    return i;
}
#endif

#if defined(LASTSIP_AVX2_ROWS)
// The same steps as the SSE2 overload on twice the lanes. The two must stay in step, or the
// picture would differ between processors.
__attribute__((target("avx2"))) inline __m256i Div255Lanes(__m256i x) {
    x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

__attribute__((target("avx2"))) inline __m256i PixelLanes(__m256i s, __m256i d, bool plain, bool blend, __m256i m) {
    if (!plain) s = Div255Lanes(_mm256_mullo_epi16(s, m));
    if (!blend) return s;
    // This shuffle also works within each 128-bit half, so every pixel still gets its own alpha.
    const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m256i ia = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    s = _mm256_or_si256(s, _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0));
    return Div255Lanes(_mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, ia)));
}

// Groups of eight; unpacking and packing both work within each 128-bit half, so the
// pixels come back in order.
__attribute__((target("avx2"))) int PixelRowAvx2(uint32_t* row, const uint32_t* src, int n, bool plain, bool blend,
                                                 __m128i m4) {
    const __m256i zero = _mm256_setzero_si256();
    // m4 holds the multipliers of two pixels; both halves of the wide register need them.
    const __m256i m = _mm256_broadcastsi128_si256(m4);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i d = blend ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + i)) : zero;
        const __m256i lo = PixelLanes(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), plain, blend, m);
        const __m256i hi = PixelLanes(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), plain, blend, m);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i), _mm256_packus_epi16(lo, hi));
    }
    return i;
}

#endif

// One row of a kept picture (the frame's pixel order) drawn 1:1, times a colour.
void CopyPixelRow(uint32_t* __restrict row, int n, const uint32_t* __restrict src, uint32_t mr, uint32_t mg,
                  uint32_t mb, uint32_t ma, bool blend) {
    const bool plain = (mr & mg & mb & ma) == 255;
    // Untinted and unblended, the result is the source itself, already in the frame's byte order.
    if (plain && !blend) {
        std::memcpy(row, src, static_cast<size_t>(n) * 4);
        return;
    }
    int i = 0;
    const SimdPath::Path path = SimdPath::Current();
#if defined(LASTSIP_SIMD_SSE2)
    if (path != SimdPath::Path::Portable) {
        const auto r = static_cast<short>(mr), g = static_cast<short>(mg), b = static_cast<short>(mb),
                   a = static_cast<short>(ma);
        // _mm_set_epi16 takes the highest lane first, so blue lands in lane 0, where unpacking an
        // ARGB pixel from little-endian memory puts it.
        const __m128i m = _mm_set_epi16(a, r, g, b, a, r, g, b);
#if defined(LASTSIP_AVX2_ROWS)
        if (path == SimdPath::Path::Avx2) i = PixelRowAvx2(row, src, n, plain, blend, m);
#endif
        // Takes over where the AVX2 groups stopped, or starts at 0 if they did not run. For n = 15
        // on AVX2, eight pixels are drawn there, four here and three in the loop below.
        i += PixelRowSse2(row + i, src + i, n - i, plain, blend, m);
    }
#endif
    (void)path;
    // Draws what the groups left over, or the whole row on the portable path. It rounds the same
    // way, so a pixel's value does not depend on which loop reached it.
    for (; i < n; ++i) {
        const uint32_t p = src[i];
        uint32_t pr = (p >> 16) & 255, pg = (p >> 8) & 255, pb = p & 255, pa = p >> 24;
        if (!plain) pr = Div255(pr * mr), pg = Div255(pg * mg), pb = Div255(pb * mb), pa = Div255(pa * ma);
        row[i] = blend ? Over(row[i], pr, pg, pb, pa) : Pack(pa, pr, pg, pb);
    }
}

// One row of a scaled picture: two source rows already mixed vertically into `mixed`
// (four 16-bit channels per texel, scaled by 256), mixed horizontally here.
LASTSIP_SPAN_LOOP void ScaledRow(uint32_t* __restrict row, int n, const uint16_t* __restrict mixed,
                                 const int32_t* __restrict cols, const int32_t* __restrict weights, uint32_t mr,
                                 uint32_t mg, uint32_t mb, uint32_t ma, bool blend) {
    // 256 * 256 * 255 at most: each channel comes back in 0-255.
    auto texel = [&](int i, uint32_t& r, uint32_t& g, uint32_t& b, uint32_t& a) {
        // cols[i] is the left of two neighbouring texels; the right one is read even when its
        // weight is 0, so `mixed` needs one texel beyond the largest column.
        const uint16_t* p = mixed + cols[i] * 4;
        const uint32_t w = static_cast<uint32_t>(weights[i]), iw = 256 - w;
        // The shift by 16 removes both scales of 256, the vertical one and this one. Texels 100
        // and 200 arrive as 25600 and 51200; with w = 64 the sum is 8192000, which gives 125.
        r = Div255(((p[0] * iw + p[4] * w) >> 16) * mr);
        g = Div255(((p[1] * iw + p[5] * w) >> 16) * mg);
        b = Div255(((p[2] * iw + p[6] * w) >> 16) * mb);
        a = Div255(((p[3] * iw + p[7] * w) >> 16) * ma);
    };
    uint32_t r, g, b, a;
    if (blend) {
        for (int i = 0; i < n; ++i) {
            texel(i, r, g, b, a);
            row[i] = Over(row[i], r, g, b, a);
        }
    } else {
        for (int i = 0; i < n; ++i) {
            texel(i, r, g, b, a);
            row[i] = Pack(a, r, g, b);
        }
    }
}

LASTSIP_SPAN_LOOP void MixRows(uint16_t* __restrict out, const uint8_t* __restrict top,
                               const uint8_t* __restrict bottom, int count, uint32_t w) {
    // The weights add up to 256, so a result is at most 255 * 256 = 65280 and fits 16 bits.
    const uint32_t iw = 256 - w;
    for (int i = 0; i < count; ++i) out[i] = static_cast<uint16_t>(top[i] * iw + bottom[i] * w);
}

// Each loop once as the target's baseline and, where built, once for AVX2.
struct Loops {
    decltype(&CopyRow) copyRow;
    decltype(&ScaledRow) scaledRow;
    decltype(&MixRows) mixRows;
};

void CopyRowBase(uint32_t* __restrict row, int n, const uint8_t* __restrict src, uint32_t mr, uint32_t mg, uint32_t mb,
                 uint32_t ma, bool blend) {
    CopyRow(row, n, src, mr, mg, mb, ma, blend);
}
void ScaledRowBase(uint32_t* __restrict row, int n, const uint16_t* __restrict mixed, const int32_t* __restrict cols,
                   const int32_t* __restrict weights, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma, bool blend) {
    ScaledRow(row, n, mixed, cols, weights, mr, mg, mb, ma, blend);
}
void MixRowsBase(uint16_t* __restrict out, const uint8_t* __restrict top, const uint8_t* __restrict bottom, int count,
                 uint32_t w) {
    MixRows(out, top, bottom, count, w);
}
#if defined(LASTSIP_SIMD_AVX2)
__attribute__((target("avx2"))) void CopyRowAvx2(uint32_t* __restrict row, int n, const uint8_t* __restrict src,
                                                 uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma, bool blend) {
    CopyRow(row, n, src, mr, mg, mb, ma, blend);
}
__attribute__((target("avx2"))) void ScaledRowAvx2(uint32_t* __restrict row, int n, const uint16_t* __restrict mixed,
                                                   const int32_t* __restrict cols, const int32_t* __restrict weights,
                                                   uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma, bool blend) {
    ScaledRow(row, n, mixed, cols, weights, mr, mg, mb, ma, blend);
}
__attribute__((target("avx2"))) void MixRowsAvx2(uint16_t* __restrict out, const uint8_t* __restrict top,
                                                 const uint8_t* __restrict bottom, int count, uint32_t w) {
    MixRows(out, top, bottom, count, w);
}
#endif

// An AVX2 wrapper may run only on a processor with those instructions, so the choice rests on
// `path` and not on what was built. Builds without AVX2 have just the baseline set.
Loops LoopsFor(SimdPath::Path path) {
#if defined(LASTSIP_SIMD_AVX2)
    if (path == SimdPath::Path::Avx2) return {CopyRowAvx2, ScaledRowAvx2, MixRowsAvx2};
#endif
    (void)path;
    return {CopyRowBase, ScaledRowBase, MixRowsBase};
}

}  // namespace

// Finds, for each row of RGBA bytes, the columns left after trimming its transparent ends and the
// longest fully opaque run within them. `pitch` counts pixels, not bytes.
void FindRowSpans(const uint8_t* pixels, int width, int height, int pitch, std::vector<RowSpan>& out) {
    out.clear();
    // Columns are stored in 16 bits; for a wider picture `out` stays empty rather than holding
    // cut-off values.
    if (width > 65535) return;
    out.resize(static_cast<size_t>(std::max(height, 0)));
    for (int y = 0; y < height; ++y) {
        // Points at the alpha byte of the row's first pixel.
        const uint8_t* row = pixels + static_cast<size_t>(y) * pitch * 4 + 3;
        RowSpan& s = out[static_cast<size_t>(y)];
        int begin = 0, end = width;
        while (begin < end && row[begin * 4] == 0) ++begin;
        while (end > begin && row[(end - 1) * 4] == 0) --end;
        int best = 0, bestBegin = 0, runBegin = -1;
        // x goes one past the last shown column, where `solid` is false, so a run touching the end
        // is closed too. Alphas 0, 128, 255, 255, 0 give shown columns 1 to 4 and solid columns 2
        // to 4, the ends not included.
        for (int x = begin; x <= end; ++x) {
            const bool solid = x < end && row[x * 4] == 255;
            if (solid && runBegin < 0) runBegin = x;
            if (!solid && runBegin >= 0) {
                // A later run must be longer to win, so the first of equal runs stays. A row with
                // no opaque pixel keeps 0, 0, an empty run.
                if (x - runBegin > best) best = x - runBegin, bestBegin = runBegin;
                runBegin = -1;
            }
        }
        s = RowSpan{static_cast<uint16_t>(begin), static_cast<uint16_t>(end), static_cast<uint16_t>(bestBegin),
                    static_cast<uint16_t>(bestBegin + best)};
    }
}

void Rasterizer::SetTarget(const PixelTarget& target) {
    // Must be set before SetClip, which takes the whole frame's size from it.
    target_ = target;
    SetClip(nullptr);
    // Scaled blits' scratch for any picture across the frame, so the first wide one
    // does not allocate mid-game.
    const size_t columns = static_cast<size_t>(std::max(target.width, 0));
    columns_.reserve(columns);
    weights_.reserve(columns);
    // Four channels a texel, plus the one extra texel read beside the last column. The source may
    // be wider than the frame, hence room for at least 2048 texels.
    mixed_.reserve((std::max<size_t>(columns, 2048) + 1) * 4);
}

// Cuts the clip to the target, so code that cuts its rectangle to clip_ needs no bounds test of
// its own.
void Rasterizer::SetClip(const SDL_Rect* clip) {
    const SDL_Rect whole{0, 0, target_.width, target_.height};
    if (!clip) {
        clip_ = whole;
    } else if (!SDL_IntersectRect(clip, &whole, &clip_)) {
        // With no overlap the clip becomes empty, and later intersections with it draw nothing.
        clip_ = SDL_Rect{0, 0, 0, 0};
    }
}

void Rasterizer::Clear(SDL_Color c) {
    const uint32_t p = Pack(c.a, c.r, c.g, c.b);
    // Ignores the clip and covers the whole target. Rows are `pitch` pixels apart, and any pixels
    // beyond `width` are left alone.
    for (int y = 0; y < target_.height; ++y) {
        uint32_t* row = target_.pixels + static_cast<size_t>(y) * target_.pitch;
        std::fill(row, row + target_.width, p);
    }
}

void Rasterizer::FillRect(const SDL_Rect& rect, SDL_Color c, bool blend) {
    SDL_Rect r;
    if (!SDL_IntersectRect(&rect, &clip_, &r)) return;
    if (blend && c.a == 0) return;
    for (int y = r.y; y < r.y + r.h; ++y) {
        uint32_t* row = target_.pixels + static_cast<size_t>(y) * target_.pitch + r.x;
        // At alpha 255 blending would give the plain colour anyway, so the quicker fill is used.
        // Without blending the alpha is written into the frame too.
        if (blend && c.a < 255)
            BlendFlatSpan(row, r.w, c.r, c.g, c.b, c.a);
        else
            std::fill(row, row + r.w, Pack(c.a, c.r, c.g, c.b));
    }
}

// Draws `source` of the picture into `dest`, tinted by `m`. Positions are worked out from the
// whole `dest`, not from its clipped part `d`, so redrawing inside a small clip gives the same
// pixels there as drawing everything.
void Rasterizer::Blit(const Texels& t, const SDL_Rect& source, const SDL_Rect& dest, SDL_Color m, bool blend,
                      bool flipX, bool flipY) {
    if ((!t.rgba && !t.argb) || t.width <= 0 || t.height <= 0 || dest.w <= 0 || dest.h <= 0) return;
    SDL_Rect src;
    const SDL_Rect whole{0, 0, t.width, t.height};
    if (!SDL_IntersectRect(&source, &whole, &src)) return;
    SDL_Rect d;
    if (!SDL_IntersectRect(&dest, &clip_, &d)) return;
    if (blend && m.a == 0) return;
    const Loops loops = LoopsFor(SimdPath::Current());
    const bool oneToOne = src.w == dest.w && src.h == dest.h && !flipX && !flipY;

    // The scaled route reads t.rgba at a fixed pitch, so texels held as packed rows or as ARGB can
    // be drawn only one to one and are otherwise left out.
    if ((t.rowStart || t.argb) && !oneToOne) return;
    if (oneToOne) {
        // Texel of a row at destination column x is source column x + shift.
        const int shift = src.x - dest.x;
        for (int y = d.y; y < d.y + d.h; ++y) {
            const int sy = src.y + (y - dest.y);
            const int x0 = d.x, x1 = d.x + d.w;
            uint32_t* row = target_.pixels + static_cast<size_t>(y) * target_.pitch;
            // The clear middle is given in texel columns, its end not included; without one both
            // are 0.
            const int cb = t.clearBegin ? t.clearBegin[sy] : 0, ce = t.clearBegin ? t.clearEnd[sy] : 0;
            // Index of the texel at destination column x (outside the clear middle when packed).
            auto from = [&](int x) {
                const int sx = x + shift;
                // Packed rows do not store their clear middle, so columns after it move down by
                // its width: with columns 4 to 10 clear, column 12 is the row's texel 6.
                if (t.rowStart) return static_cast<size_t>(t.rowStart[sy]) + (sx < cb ? sx : sx - (ce - cb));
                return static_cast<size_t>(sy) * t.pitch + sx;
            };
            auto copy = [&](int xa, int xb, bool blendPart) {
                if (xa >= xb) return;
                if (t.argb)
                    CopyPixelRow(row + xa, xb - xa, t.argb + from(xa), m.r, m.g, m.b, m.a, blendPart);
                else
                    loops.copyRow(row + xa, xb - xa, t.rgba + from(xa) * 4, m.r, m.g, m.b, m.a, blendPart);
            };
            // Blended, a row's transparent ends are skipped and its opaque run, when the
            // colour is opaque too, is written without blending: the same pixels either way.
            auto draw = [&](int xa, int xb, bool blendPart) {
                if (blendPart && t.rows) {
                    const RowSpan& s = t.rows[sy];
                    // Spans are in texel columns; taking off `shift` turns them into destination
                    // columns, cut to the part asked for.
                    xa = std::max(xa, s.shownBegin - shift);
                    xb = std::min(xb, s.shownEnd - shift);
                    // A see-through tint would make opaque texels blend as well, so the split
                    // needs m.a at 255. Checking xa < xb also keeps the bounds given to std::clamp
                    // in order.
                    if (m.a == 255 && xa < xb) {
                        // Clamping one after the other keeps xa <= ob <= oe <= xb, so the three
                        // parts meet without overlap. Shown 2 to 30 and solid 10 to 20 blend 2 to
                        // 10, copy 10 to 20 and blend 20 to 30.
                        const int ob = std::clamp(s.solidBegin - shift, xa, xb);
                        const int oe = std::clamp(s.solidEnd - shift, ob, xb);
                        if (ob < oe) {
                            copy(xa, ob, true);
                            copy(ob, oe, false);
                            copy(oe, xb, true);
                            return;
                        }
                    }
                }
                copy(xa, xb, blendPart);
            };
            // A packed row has to go round its middle even without blending, because there are no
            // texels there to read.
            if ((blend || t.rowStart) && t.clearBegin) {
                // Draw round the transparent middle of the row.
                const int skipBegin = std::clamp(cb - shift, x0, x1), skipEnd = std::clamp(ce - shift, x0, x1);
                if (skipBegin < skipEnd) {
                    draw(x0, skipBegin, true);
                    draw(skipEnd, x1, true);
                    continue;
                }
            }
            draw(x0, x1, blend);
        }
        return;
    }

    // Source positions of the destination columns: texel centres mapped onto pixel centres.
    columns_.resize(static_cast<size_t>(d.w));
    weights_.resize(static_cast<size_t>(d.w));
    const float sxStep = static_cast<float>(src.w) / static_cast<float>(dest.w);
    const int lastX = src.w - 1;
    for (int i = 0; i < d.w; ++i) {
        int j = d.x + i - dest.x;
        if (flipX) j = dest.w - 1 - j;
        // Scaling 4 texels to 8 pixels has a step of 0.5: pixel 3 falls at 1.25, giving column 1
        // and weight 64, a quarter of the way to texel 2.
        const float sx = (static_cast<float>(j) + 0.5f) * sxStep - 0.5f;
        int x0 = static_cast<int>(std::floor(sx));
        int w = static_cast<int>((sx - static_cast<float>(x0)) * 256.f);
        // Left of the first texel's centre there is nothing to mix with, so that texel is used
        // alone.
        if (x0 < 0) x0 = 0, w = 0;
        // At the right edge the pair moves back one and the right texel takes full weight: in the
        // same example pixel 7 falls at 3.25 and becomes column 2, weight 256. A source one texel
        // wide uses column 0 with weight 0.
        if (x0 >= lastX) x0 = std::max(lastX - 1, 0), w = lastX > 0 ? 256 : 0;
        columns_[i] = x0;
        weights_[i] = w;
    }
    // The mixed source row holds src.w texels plus one, so a tap at the last column is safe.
    mixed_.assign(static_cast<size_t>(src.w + 1) * 4, uint16_t{0});
    const float syStep = static_cast<float>(src.h) / static_cast<float>(dest.h);
    for (int y = d.y; y < d.y + d.h; ++y) {
        int j = y - dest.y;
        if (flipY) j = dest.h - 1 - j;
        const float sy = (static_cast<float>(j) + 0.5f) * syStep - 0.5f;
        int y0 = static_cast<int>(std::floor(sy));
        uint32_t wy = static_cast<uint32_t>((sy - static_cast<float>(y0)) * 256.f);
        if (y0 < 0) y0 = 0, wy = 0;
        int y1 = y0 + 1;
        // From the last source row on, both taps are that row, so nothing below the source
        // rectangle is read.
        if (y0 >= src.h - 1) y0 = y1 = src.h - 1, wy = 0;
        // Only now do the rows move from the source rectangle to the whole picture, as the limits
        // above are relative to the rectangle.
        y0 += src.y;
        y1 += src.y;
        uint32_t* row = target_.pixels + static_cast<size_t>(y) * target_.pitch + d.x;
        const uint8_t* top = t.rgba + (static_cast<size_t>(y0) * t.pitch + src.x) * 4;
        const uint8_t* bottom = t.rgba + (static_cast<size_t>(y1) * t.pitch + src.x) * 4;
        // Destination columns [i0, i1) taken from the source row: only the texels they tap
        // are mixed.
        auto run = [&](int i0, int i1, bool blendRun) {
            if (i0 >= i1) return;
            // Columns rise along the row, or fall when flipped, so the two ends of the run hold
            // the smallest and the largest.
            const int c0 = std::min(columns_[i0], columns_[i1 - 1]);
            // Two more than the largest column takes in its right neighbour: columns 3 to 7 need
            // texels 3 to 8. Texels outside this range may hold an earlier row's mix, but this run
            // does not tap them.
            const int c1 = std::min(std::max(columns_[i0], columns_[i1 - 1]) + 2, src.w);
            loops.mixRows(mixed_.data() + c0 * 4, top + c0 * 4, bottom + c0 * 4, (c1 - c0) * 4, wy);
            loops.scaledRow(row + i0, i1 - i0, mixed_.data(), columns_.data() + i0, weights_.data() + i0, m.r, m.g, m.b,
                            m.a, blendRun);
        };
        // Transparent texels may be skipped only when blending, and the searches below need
        // columns_ in rising order, which flipping reverses.
        if (blend && t.clearBegin && !flipX) {
            // Destination columns whose taps all fall in both rows' transparent middles.
            const int cb = std::max<int>(t.clearBegin[y0], t.clearBegin[y1]) - src.x;
            const int ce = std::min<int>(t.clearEnd[y0], t.clearEnd[y1]) - src.x;
            // A column taps itself and the next, so both must lie in the gap. With a gap of 10 to
            // 20, columns 10 to 18 are skipped; column 19 would also tap 20.
            if (cb < ce - 1) {
                const int skipBegin =
                    static_cast<int>(std::lower_bound(columns_.begin(), columns_.end(), cb) - columns_.begin());
                const int skipEnd =
                    static_cast<int>(std::lower_bound(columns_.begin(), columns_.end(), ce - 1) - columns_.begin());
                run(0, skipBegin, true);
                run(std::max(skipBegin, skipEnd), d.w, true);
                continue;
            }
        }
        run(0, d.w, blend);
    }
}

void Rasterizer::DrawTriangles(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                               const Texels* texels, bool blend) {
    // An unusable picture is passed on as none instead of ending the call.
    if (texels && (!texels->rgba || texels->width <= 0 || texels->height <= 0)) texels = nullptr;
    // One or two indices left over at the end are ignored.
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // An index out of range drops its own triangle only; the others are still drawn.
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        FillTriangle(target_, clip_, vertices[a], vertices[b], vertices[c], texels, blend);
    }
}

void Rasterizer::SaveTo(std::vector<uint32_t>& out) const {
    // Rows are stored without the gaps of the target's pitch, the layout the restoring methods
    // expect.
    out.resize(static_cast<size_t>(target_.width) * target_.height);
    for (int y = 0; y < target_.height; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * target_.width,
                    target_.pixels + static_cast<size_t>(y) * target_.pitch, static_cast<size_t>(target_.width) * 4);
}

void Rasterizer::RestoreFrom(const std::vector<uint32_t>& in) { RestoreRows(in, 0, target_.height); }

void Rasterizer::RestoreRows(const std::vector<uint32_t>& in, int from, int to) {
    // A buffer whose size does not match the target, such as one not yet filled, is ignored and
    // the frame stays as it was.
    if (in.size() != static_cast<size_t>(target_.width) * target_.height) return;
    // Rows `from` up to but not including `to` are copied, cut to the target; an empty or reversed
    // range copies nothing.
    for (int y = std::max(from, 0); y < std::min(to, target_.height); ++y)
        std::memcpy(target_.pixels + static_cast<size_t>(y) * target_.pitch,
                    in.data() + static_cast<size_t>(y) * target_.width, static_cast<size_t>(target_.width) * 4);
}

void Rasterizer::RestoreRect(const std::vector<uint32_t>& in, const SDL_Rect& rect) {
    if (in.size() != static_cast<size_t>(target_.width) * target_.height) return;
    const SDL_Rect whole{0, 0, target_.width, target_.height};
    SDL_Rect r;
    // Cut to the whole target and not to clip_, so a clip still set does not limit what is
    // restored.
    if (!SDL_IntersectRect(&rect, &whole, &r)) return;
    for (int y = r.y; y < r.y + r.h; ++y)
        std::memcpy(target_.pixels + static_cast<size_t>(y) * target_.pitch + r.x,
                    in.data() + static_cast<size_t>(y) * target_.width + r.x, static_cast<size_t>(r.w) * 4);
}

}  // namespace engine
