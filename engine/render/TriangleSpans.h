#pragma once
#include <SDL.h>

#include <cstdint>

#include "engine/render/Rasterizer.h"

// The rasteriser's triangles: each row of a triangle is one span, written straight into
// the frame. Most of a frame's triangles are a few pixels wide, so the work per row and
// per triangle counts as much as the work per pixel.
namespace engine {

// Fills the pixels of `target` inside `clip` whose centres the triangle covers (left and
// top edges included), colours stepped per pixel; with texels, each pixel is the nearest
// texel at the interpolated (u, v) in [0, 1] times the colour.
void FillTriangle(const PixelTarget& target, const SDL_Rect& clip, const SDL_Vertex& a, const SDL_Vertex& b,
                  const SDL_Vertex& c, const Texels* texels, bool blend);

// Mixes one straight-alpha colour over `n` pixels.
void BlendFlatSpan(uint32_t* row, int n, uint32_t r, uint32_t g, uint32_t b, uint32_t a);

}  // namespace engine
