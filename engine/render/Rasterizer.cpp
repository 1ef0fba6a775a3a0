#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/PixelMath.h"
#include "engine/render/TriangleSpans.h"

// The span loops are written so the compiler can vectorise them; on x86-64 Linux they
// are built twice and the AVX2 copy is picked at load time where the processor has it.
// Elsewhere (the web, Windows) the portable build of the same loops is all there is.
#if defined(__GNUC__) && defined(__x86_64__) && defined(__linux__) && !defined(__EMSCRIPTEN__) && !defined(__clang__)
#define LASTSIP_SPAN_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define LASTSIP_SPAN_LOOP
#endif

namespace engine {
namespace {

// One row of a picture drawn 1:1, times a colour.
LASTSIP_SPAN_LOOP void CopyRow(uint32_t* __restrict row, int n, const uint8_t* __restrict src, uint32_t mr, uint32_t mg,
                               uint32_t mb, uint32_t ma, bool blend) {
    // Most pictures are drawn in plain white: nothing to multiply.
    const bool plain = (mr & mg & mb & ma) == 255;
    if (blend && plain) {
        for (int i = 0; i < n; ++i) {
            const uint8_t* p = src + i * 4;
            row[i] = Over(row[i], p[0], p[1], p[2], p[3]);
        }
    } else if (blend) {
        for (int i = 0; i < n; ++i) {
            const uint8_t* p = src + i * 4;
            row[i] = Over(row[i], Div255(p[0] * mr), Div255(p[1] * mg), Div255(p[2] * mb), Div255(p[3] * ma));
        }
    } else {
        for (int i = 0; i < n; ++i) {
            const uint8_t* p = src + i * 4;
            row[i] = Pack(Div255(p[3] * ma), Div255(p[0] * mr), Div255(p[1] * mg), Div255(p[2] * mb));
        }
    }
}

// One row of a scaled picture: two source rows already mixed vertically into `mixed`
// (four 16-bit channels per texel, scaled by 256), mixed horizontally here.
LASTSIP_SPAN_LOOP void ScaledRow(uint32_t* __restrict row, int n, const uint16_t* __restrict mixed,
                                 const int32_t* __restrict cols, const int32_t* __restrict weights, uint32_t mr,
                                 uint32_t mg, uint32_t mb, uint32_t ma, bool blend) {
    // 256 * 256 * 255 at most: each channel comes back in 0-255.
    auto texel = [&](int i, uint32_t& r, uint32_t& g, uint32_t& b, uint32_t& a) {
        const uint16_t* p = mixed + cols[i] * 4;
        const uint32_t w = static_cast<uint32_t>(weights[i]), iw = 256 - w;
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
    const uint32_t iw = 256 - w;
    for (int i = 0; i < count; ++i) out[i] = static_cast<uint16_t>(top[i] * iw + bottom[i] * w);
}

}  // namespace

void Rasterizer::SetTarget(const PixelTarget& target) {
    target_ = target;
    SetClip(nullptr);
    // Scaled blits' scratch for any picture across the frame, so the first wide one
    // does not allocate mid-game.
    const size_t columns = static_cast<size_t>(std::max(target.width, 0));
    columns_.reserve(columns);
    weights_.reserve(columns);
    mixed_.reserve((std::max<size_t>(columns, 2048) + 1) * 4);
}

void Rasterizer::SetClip(const SDL_Rect* clip) {
    const SDL_Rect whole{0, 0, target_.width, target_.height};
    if (!clip) {
        clip_ = whole;
    } else if (!SDL_IntersectRect(clip, &whole, &clip_)) {
        clip_ = SDL_Rect{0, 0, 0, 0};
    }
}

void Rasterizer::Clear(SDL_Color c) {
    const uint32_t p = Pack(c.a, c.r, c.g, c.b);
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
        if (blend && c.a < 255)
            BlendFlatSpan(row, r.w, c.r, c.g, c.b, c.a);
        else
            std::fill(row, row + r.w, Pack(c.a, c.r, c.g, c.b));
    }
}

void Rasterizer::Blit(const Texels& t, const SDL_Rect& source, const SDL_Rect& dest, SDL_Color m, bool blend,
                      bool flipX, bool flipY) {
    if (!t.rgba || t.width <= 0 || t.height <= 0 || dest.w <= 0 || dest.h <= 0) return;
    SDL_Rect src;
    const SDL_Rect whole{0, 0, t.width, t.height};
    if (!SDL_IntersectRect(&source, &whole, &src)) return;
    SDL_Rect d;
    if (!SDL_IntersectRect(&dest, &clip_, &d)) return;
    if (blend && m.a == 0) return;
    const bool oneToOne = src.w == dest.w && src.h == dest.h && !flipX && !flipY;

    if (t.rowStart && !oneToOne) return;
    if (oneToOne) {
        for (int y = d.y; y < d.y + d.h; ++y) {
            const int sy = src.y + (y - dest.y);
            const int x0 = d.x, x1 = d.x + d.w;
            uint32_t* row = target_.pixels + static_cast<size_t>(y) * target_.pitch;
            // Texel of the row at source column x (outside the clear middle when packed).
            const int shift = src.x - dest.x;
            const int cb = t.clearBegin ? t.clearBegin[sy] : 0, ce = t.clearBegin ? t.clearEnd[sy] : 0;
            auto from = [&](int x) {
                const int sx = x + shift;
                if (t.rowStart)
                    return t.rgba + (static_cast<size_t>(t.rowStart[sy]) + (sx < cb ? sx : sx - (ce - cb))) * 4;
                return t.rgba + (static_cast<size_t>(sy) * t.pitch + sx) * 4;
            };
            if ((blend || t.rowStart) && t.clearBegin) {
                // Draw round the transparent middle of the row.
                const int skipBegin = std::clamp(cb - shift, x0, x1), skipEnd = std::clamp(ce - shift, x0, x1);
                if (skipBegin < skipEnd) {
                    CopyRow(row + x0, skipBegin - x0, from(x0), m.r, m.g, m.b, m.a, true);
                    if (skipEnd < x1) CopyRow(row + skipEnd, x1 - skipEnd, from(skipEnd), m.r, m.g, m.b, m.a, true);
                    continue;
                }
            }
            CopyRow(row + x0, x1 - x0, from(x0), m.r, m.g, m.b, m.a, blend);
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
        const float sx = (static_cast<float>(j) + 0.5f) * sxStep - 0.5f;
        int x0 = static_cast<int>(std::floor(sx));
        int w = static_cast<int>((sx - static_cast<float>(x0)) * 256.f);
        if (x0 < 0) x0 = 0, w = 0;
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
        if (y0 >= src.h - 1) y0 = y1 = src.h - 1, wy = 0;
        y0 += src.y;
        y1 += src.y;
        uint32_t* row = target_.pixels + static_cast<size_t>(y) * target_.pitch + d.x;
        const uint8_t* top = t.rgba + (static_cast<size_t>(y0) * t.pitch + src.x) * 4;
        const uint8_t* bottom = t.rgba + (static_cast<size_t>(y1) * t.pitch + src.x) * 4;
        // Destination columns [i0, i1) taken from the source row: only the texels they tap
        // are mixed.
        auto run = [&](int i0, int i1, bool blendRun) {
            if (i0 >= i1) return;
            const int c0 = std::min(columns_[i0], columns_[i1 - 1]);
            const int c1 = std::min(std::max(columns_[i0], columns_[i1 - 1]) + 2, src.w);
            MixRows(mixed_.data() + c0 * 4, top + c0 * 4, bottom + c0 * 4, (c1 - c0) * 4, wy);
            ScaledRow(row + i0, i1 - i0, mixed_.data(), columns_.data() + i0, weights_.data() + i0, m.r, m.g, m.b, m.a,
                      blendRun);
        };
        if (blend && t.clearBegin && !flipX) {
            // Destination columns whose taps all fall in both rows' transparent middles.
            const int cb = std::max<int>(t.clearBegin[y0], t.clearBegin[y1]) - src.x;
            const int ce = std::min<int>(t.clearEnd[y0], t.clearEnd[y1]) - src.x;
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
    if (texels && (!texels->rgba || texels->width <= 0 || texels->height <= 0)) texels = nullptr;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        FillTriangle(target_, clip_, vertices[a], vertices[b], vertices[c], texels, blend);
    }
}

void Rasterizer::SaveTo(std::vector<uint32_t>& out) const {
    out.resize(static_cast<size_t>(target_.width) * target_.height);
    for (int y = 0; y < target_.height; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * target_.width,
                    target_.pixels + static_cast<size_t>(y) * target_.pitch, static_cast<size_t>(target_.width) * 4);
}

void Rasterizer::RestoreFrom(const std::vector<uint32_t>& in) {
    if (in.size() != static_cast<size_t>(target_.width) * target_.height) return;
    for (int y = 0; y < target_.height; ++y)
        std::memcpy(target_.pixels + static_cast<size_t>(y) * target_.pitch,
                    in.data() + static_cast<size_t>(y) * target_.width, static_cast<size_t>(target_.width) * 4);
}

}  // namespace engine
