#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

// Pixels a frame is drawn into: 32-bit ARGB (red in bits 16-23), top row first.
struct PixelTarget {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;  // in pixels
};

// One row of a picture: texels outside [shownBegin, shownEnd) are fully transparent, and
// [solidBegin, solidEnd) is its widest run of fully opaque ones (empty when it has none).
struct RowSpan {
    uint16_t shownBegin = 0, shownEnd = 0;
    uint16_t solidBegin = 0, solidEnd = 0;
};

// The row spans of straight-alpha pixels whose alpha is each pixel's fourth byte (RGBA
// bytes, or 32-bit ARGB on a little-endian machine); none for pictures wider than 65535.
void FindRowSpans(const uint8_t* pixels, int width, int height, int pitch, std::vector<RowSpan>& out);

// A picture to draw from: straight-alpha RGBA bytes, as sprites keep them, or a kept
// picture in the frame's own pixel order.
struct Texels {
    const uint8_t* rgba = nullptr;
    // Instead of `rgba`: straight-alpha ARGB pixels, as the frame's; only drawn 1:1, so a
    // plain opaque run is a copy.
    const uint32_t* argb = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;  // in pixels
    // Every pixel is opaque: an opaque colour needs no blending.
    bool opaque = false;
    // Per row (optional): the widest stretch [clearBegin, clearEnd) of fully transparent
    // pixels, which is skipped instead of blended (a vignette's centre).
    const uint16_t* clearBegin = nullptr;
    const uint16_t* clearEnd = nullptr;
    // Per row (optional, with the runs above): where the row starts in `rgba`, in texels,
    // its transparent middle left out, so a mostly clear picture keeps only what shows.
    // Such a picture is only drawn 1:1.
    const uint32_t* rowStart = nullptr;
    // Per row (optional): a blended 1:1 blit skips each row's transparent ends and writes its
    // opaque run without blending.
    const RowSpan* rows = nullptr;
};

// The software path's own rasteriser: triangles, rectangles and pictures written
// straight into a frame's pixels, one span per row, blended in place. It keeps its
// scratch between calls, so a steady frame allocates nothing. Triangles own the pixels
// whose centres they cover, left and top edges included, so a mesh blended over itself
// never touches a pixel twice along a shared edge.
class Rasterizer {
public:
    void SetTarget(const PixelTarget& target);
    const PixelTarget& target() const { return target_; }
    // Limits drawing to a rectangle (nullptr: the whole target).
    void SetClip(const SDL_Rect* clip);

    void Clear(SDL_Color color);
    // Whole pixels; `blend` mixes by the colour's alpha, else writes it.
    void FillRect(const SDL_Rect& rect, SDL_Color color, bool blend);
    // The part `source` of a picture drawn into `dest`, scaled smoothly when the sizes
    // differ and mirrored on request, each texel multiplied by `modulate`.
    void Blit(const Texels& texels, const SDL_Rect& source, const SDL_Rect& dest, SDL_Color modulate, bool blend,
              bool flipX = false, bool flipY = false);
    // Triangles by index (three per triangle), colours stepped per pixel; with texels,
    // each pixel is the texels at the interpolated (u, v) in [0, 1], filtered, times the colour.
    void DrawTriangles(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       const Texels* texels, bool blend);

    // Copies the whole target to `out` and back: a kept picture of part of a frame.
    void SaveTo(std::vector<uint32_t>& out) const;
    void RestoreFrom(const std::vector<uint32_t>& in);
    // Rows [from, to) of such a copy.
    void RestoreRows(const std::vector<uint32_t>& in, int from, int to);
    // The part `rect` of such a copy.
    void RestoreRect(const std::vector<uint32_t>& in, const SDL_Rect& rect);

private:
    PixelTarget target_;
    SDL_Rect clip_{0, 0, 0, 0};
    // Per destination column of a scaled blit: the left texel and its weight (0-256).
    std::vector<int32_t> columns_;
    std::vector<int32_t> weights_;
    // Two source rows mixed vertically: four channels per texel, times 256.
    std::vector<uint16_t> mixed_;
};

}  // namespace engine
