/*
 * Walks the canvases in draw order and turns each image or label into a picture on the screen.
 * With an SDL renderer the draws are issued at once; with a rasteriser they are kept as Put
 * records, reported to the frame damage when there is one, and drawn later by Replay. Draw
 * therefore comes before Replay, and the pixels the records point to must stay alive and unmoved
 * in between. The current clip, graphic and part number are shared state that Draw sets for the
 * methods it calls.
 */
#include "engine/render/CanvasPass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/assets/Sprite.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/SpriteTextures.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Clamped before the cast, as a float outside the byte range has no defined conversion. Adding a
// half rounds to nearest: 0.5 gives 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

SDL_Color ToColor(const glm::vec4& c) { return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

TextCache::Align HorizontalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return TextCache::Align::Center;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return TextCache::Align::Right;
        default:
            return TextCache::Align::Left;
    }
}

// 0 upper, 1 middle, 2 lower.
int VerticalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return 1;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return 2;
        default:
            return 0;
    }
}

}  // namespace

void CanvasPass::Draw(int width, int height, FrameDamage* damage) {
    drawn_ = 0;
    // Emptied before the size check, so a Replay after a draw with no area repeats nothing from
    // the frame before.
    puts_.clear();
    damage_ = damage;
    ++frames_;
    width_ = width;
    height_ = height;
    if (width <= 0 || height <= 0) return;
    // The budget for composed plates follows the frame's area and is set again only when the size
    // changes.
    if (raster_ && (width != budgetWidth_ || height != budgetHeight_)) {
        sprites_.SetSlicedBudget(static_cast<size_t>(width) * height * kPlateBytesPerPixel);
        budgetWidth_ = width;
        budgetHeight_ = height;
    }
    canvases_.clear();
    Canvas::GetCanvasesInDrawOrder(canvases_);
    // The world pass leaves no clip behind.
    clipped_ = false;
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (Canvas* canvas : canvases_) {
        graphics_.clear();
        canvas->GetGraphicsInDrawOrder(graphics_);
        for (Graphic* g : graphics_) {
            const RectTransform* rt = g->rectTransform();
            // Fully transparent graphics are dropped before any clip change, record or cached
            // picture is made for them.
            if (!rt || g->DrawColor().a <= 0.f) continue;
            Rect clip;
            SDL_Rect r{0, 0, 0, 0};
            const bool clipped = g->GetScreenClipRect(clip);
            if (clipped) {
                // Rounded outwards, so a partly covered pixel stays inside: from 10.4 to 20.2
                // gives x 10 and width 11.
                r = SDL_Rect{static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(clip.y)),
                             static_cast<int>(std::ceil(clip.xMax()) - std::floor(clip.x)),
                             static_cast<int>(std::ceil(clip.yMax()) - std::floor(clip.y))};
                if (r.w <= 0 || r.h <= 0) continue;
            }
            // SDL queues a command (and allocates) for every clip change; most graphics share one.
            if (clipped != clipped_ || (clipped && !SDL_RectEquals(&r, &clip_))) {
                SetClip(clipped ? &r : nullptr);
                clipped_ = clipped;
                clip_ = r;
            }
            // Keep reads these three: the graphic and part number name each operation, and the
            // count taken here shows whether drawing this graphic made a new picture.
            graphic_ = g;
            part_ = 0;
            madeBefore_ = MadeCount();
            if (const auto* image = dynamic_cast<const Image*>(g)) {
                DrawImage(*image, *rt);
            } else if (const auto* text = dynamic_cast<const Text*>(g)) {
                DrawText(*text, *rt);
            }
        }
    }
    // The renderer keeps its clip between calls, so it is lifted here for whatever is drawn next.
    if (clipped_) SetClip(nullptr);
    clipped_ = false;
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Sums the caches' counters of rendered labels, scaled copies and uploads. Keep compares it with
// the value from before the graphic, so just a difference matters, not the amount.
size_t CanvasPass::MadeCount() const { return text_.renderCount() + sprites_.scaleCount() + sprites_.uploadCount(); }

void CanvasPass::SetClip(const SDL_Rect* clip) {
    // The rasteriser's clip is set as each kept call is drawn.
    if (!raster_) SDL_RenderSetClipRect(renderer_, clip);
}

// Finds a large rectangle, in frame pixels, that the picture leaves untouched, so that Keep can
// leave it out of the damage. An empty result means the whole destination counts as drawn; that
// costs more repainting but loses nothing.
SDL_Rect CanvasPass::ClearMiddle(const Put& put) {
    // Only a picture drawn 1:1 leaves each row's clear middle untouched (see Rasterizer::Blit).
    const SDL_Rect none{0, 0, 0, 0};
    if (put.kind != Put::kBlit || !put.clearBegin || !put.clearEnd || !(put.blend || put.rowStart) || put.flipX ||
        put.flipY)
        return none;
    SDL_Rect src;
    const SDL_Rect whole{0, 0, put.width, put.height};
    // The source is cut to the picture first; if what remains differs in size from the
    // destination, rows and columns no longer match one to one.
    if (!SDL_IntersectRect(&put.source, &whole, &src) || src.w != put.dest.w || src.h != put.dest.h) return none;
    const auto* begin = static_cast<const uint16_t*>(put.clearBegin);
    const auto* end = static_cast<const uint16_t*>(put.clearEnd);
    // Each row's clear columns, in the picture's; the widest rectangle of them is grown
    // from the row with the widest, a row at a time towards the wider neighbour.
    const int rows = src.h;
    // Rows count from the top of the source, columns from the left of the whole picture.
    auto left = [&](int r) { return static_cast<int>(begin[src.y + r]); };
    auto right = [&](int r) { return static_cast<int>(end[src.y + r]); };
    int widest = 0;
    for (int r = 1; r < rows; ++r)
        if (right(r) - left(r) > right(widest) - left(widest)) widest = r;
    int lo = widest, hi = widest + 1, x0 = left(widest), x1 = right(widest);
    SDL_Rect best = none;
    // Each added row can narrow the columns, so the best area so far is kept. With clear columns
    // 4-6, 2-8 and 3-7 (end excluded) it starts at the middle row with 6x1, takes the lower row
    // for 4x2 = 8, then the upper for 2x3 = 6, and the answer stays 4x2.
    while (x1 > x0) {
        if (static_cast<int64_t>(x1 - x0) * (hi - lo) > static_cast<int64_t>(best.w) * best.h)
            best = SDL_Rect{x0, lo, x1 - x0, hi - lo};
        // The width left after joining the row above, or -1 past the first row. When neither
        // neighbour shares a column with the rectangle the growth ends.
        const int upW = lo > 0 ? std::min(x1, right(lo - 1)) - std::max(x0, left(lo - 1)) : -1;
        const int downW = hi < rows ? std::min(x1, right(hi)) - std::max(x0, left(hi)) : -1;
        if (upW <= 0 && downW <= 0) break;
        const int r = upW >= downW ? --lo : hi++;
        x0 = std::max(x0, left(r));
        x1 = std::min(x1, right(r));
    }
    // Rows were counted from the source's top already, but columns were not, so below src.x is
    // taken off x and nothing off y.
    if (best.w <= 0) return none;
    // Into the frame's pixels, as the picture lands there.
    return SDL_Rect{best.x - src.x + put.dest.x, best.y + put.dest.y, best.w, best.h};
}

// Adds one draw to the list for Replay and tells the damage what it covers. The clip is stored
// with it because Draw will have moved on to other clips by the time it is replayed.
void CanvasPass::Keep(Put& put, SDL_Rect bounds) {
    put.clipped = clipped_;
    put.clip = clipped_ ? clip_ : SDL_Rect{0, 0, 0, 0};
    puts_.push_back(put);
    // The record is kept either way; without damage tracking there is just nothing to compare.
    if (!damage_) return;
    // A draw clipped away entirely still opens its operation, with an empty area.
    if (clipped_ && !SDL_IntersectRect(&bounds, &clip_, &bounds)) bounds = SDL_Rect{0, 0, 0, 0};
    // A picture that leaves a clear middle untouched (a vignette) covers only the frame
    // round it: one operation per side, so a fading border does not repaint what it frames.
    std::array<SDL_Rect, 4> sides{bounds};
    size_t count = 1;
    const SDL_Rect middle = ClearMiddle(put);
    SDL_Rect inner;
    if (middle.w > 0 && SDL_IntersectRect(&middle, &bounds, &inner)) {
        // The four sides do not overlap: top and bottom take the full width, left and right just
        // the height of the middle. Bounds of 100x80 round a middle of 60x50 at (20, 10) give
        // 100x10, 100x20, 20x50 and 20x50.
        const int right = bounds.x + bounds.w, bottom = bounds.y + bounds.h;
        sides = {SDL_Rect{bounds.x, bounds.y, bounds.w, inner.y - bounds.y},
                 SDL_Rect{bounds.x, inner.y + inner.h, bounds.w, bottom - inner.y - inner.h},
                 SDL_Rect{bounds.x, inner.y, inner.x - bounds.x, inner.h},
                 SDL_Rect{inner.x + inner.w, inner.y, right - inner.x - inner.w, inner.h}};
        count = 4;
    }
    // A picture made for this graphic may sit where an older one was: its draws count as
    // changed whatever their bytes.
    const bool made = MadeCount() != madeBefore_;
    for (size_t i = 0; i < count; ++i) {
        // Parts of one graphic in order; the high bits are clear in any pointer.
        damage_->Open(reinterpret_cast<uintptr_t>(graphic_) ^ (part_++ << 56));
        // The record's raw bytes stand for the draw, so a change of place, colour, clip or pixel
        // pointer shows up as a difference.
        damage_->Append(&put, sizeof put);
        // The frame number differs from the last frame's, which makes the bytes differ even if a
        // new picture reuses an old address.
        if (made) damage_->Append(&frames_, sizeof frames_);
        damage_->Include(sides[i]);
    }
}

namespace {

// Starts a record whose bytes can be compared as a whole. The size check fails to compile if a new
// field brings padding or is not counted in the sum.
CanvasPass::Put NewPut(uint32_t kind, SDL_Color color, bool blend) {
    static_assert(sizeof(CanvasPass::Put) ==
                      6 * sizeof(void*) + 11 * 4 + 3 * sizeof(SDL_Rect) + sizeof(SDL_Color) + 4 * sizeof(SDL_Vertex),
                  "no padding in the compared bytes");
    CanvasPass::Put p;
    // Fields that a kind of draw does not use must hold the same bytes every frame, or equal draws
    // would compare as changed.
    std::memset(&p, 0, sizeof p);
    p.kind = kind;
    p.color = color;
    p.blend = blend;
    return p;
}

// Copies the description and the pointers, not the pixels. hasTexels tells Replay whether a quad
// is textured or plain.
void SetTexels(CanvasPass::Put& p, const Texels& t) {
    p.hasTexels = 1;
    p.rgba = t.rgba;
    p.argb = t.argb;
    p.clearBegin = t.clearBegin;
    p.clearEnd = t.clearEnd;
    p.rowStart = t.rowStart;
    p.rows = t.rows;
    p.width = t.width;
    p.height = t.height;
    p.pitch = t.pitch;
    p.opaque = t.opaque;
}

// The way back from SetTexels, giving the untyped pointers their types again. For a record without
// texels the pointers come out null and the sizes zero.
Texels TexelsOf(const CanvasPass::Put& p) {
    Texels t;
    t.rgba = static_cast<const uint8_t*>(p.rgba);
    t.argb = static_cast<const uint32_t*>(p.argb);
    t.clearBegin = static_cast<const uint16_t*>(p.clearBegin);
    t.clearEnd = static_cast<const uint16_t*>(p.clearEnd);
    t.rowStart = static_cast<const uint32_t*>(p.rowStart);
    t.rows = static_cast<const RowSpan*>(p.rows);
    t.width = p.width;
    t.height = p.height;
    t.pitch = p.pitch;
    t.opaque = p.opaque != 0;
    return t;
}

}  // namespace

void CanvasPass::PutFill(const SDL_Rect& rect, SDL_Color color, bool blend) {
    Put p = NewPut(Put::kFill, color, blend);
    p.dest = rect;
    Keep(p, rect);
}

void CanvasPass::PutBlit(const Texels& texels, const SDL_Rect& source, const SDL_Rect& dest, SDL_Color color,
                         bool blend, bool flipX, bool flipY) {
    Put p = NewPut(Put::kBlit, color, blend);
    SetTexels(p, texels);
    p.source = source;
    p.dest = dest;
    p.flipX = flipX;
    p.flipY = flipY;
    Keep(p, dest);
}

// Keeps a rotated picture or plain quad as four corners. The record's own colour stays zero
// because the tint travels in each vertex.
void CanvasPass::PutQuad(const SDL_Vertex corners[4], const Texels* texels, bool blend) {
    Put p = NewPut(Put::kTriangles, SDL_Color{0, 0, 0, 0}, blend);
    if (texels) SetTexels(p, *texels);
    float x0 = corners[0].position.x, x1 = x0, y0 = corners[0].position.y, y1 = y0;
    for (int i = 0; i < 4; ++i) {
        p.corners[i] = corners[i];
        x0 = std::min(x0, corners[i].position.x);
        x1 = std::max(x1, corners[i].position.x);
        y0 = std::min(y0, corners[i].position.y);
        y1 = std::max(y1, corners[i].position.y);
    }
    // The damage takes upright rectangles, so a rotated quad is reported by the box round its
    // corners, which also covers pixels beside it.
    Keep(p, FrameDamage::PixelBounds(x0, y0, x1, y1));
}

// Draws the kept list in its order, later draws over earlier ones, limited to the given rectangle
// or the whole frame. The list is left as it is, so several rectangles can be redrawn after one
// Draw.
void CanvasPass::Replay(const SDL_Rect* within) {
    if (!raster_) return;
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    for (const Put& p : puts_) {
        SDL_Rect clip = within ? *within : SDL_Rect{0, 0, width_, height_};
        // Narrows the area to the draw's own clip; a draw with nothing left in it is skipped
        // without touching the rasteriser.
        if (p.clipped && !SDL_IntersectRect(&clip, &p.clip, &clip)) continue;
        raster_->SetClip(&clip);
        const Texels texels = TexelsOf(p);
        switch (p.kind) {
            case Put::kFill:
                raster_->FillRect(p.dest, p.color, p.blend != 0);
                break;
            case Put::kBlit:
                raster_->Blit(texels, p.source, p.dest, p.color, p.blend != 0, p.flipX != 0, p.flipY != 0);
                break;
            default:
                raster_->DrawTriangles(p.corners, 4, kQuad, 6, p.hasTexels ? &texels : nullptr, p.blend != 0);
                break;
        }
    }
    // Lifts the last record's clip, so that it does not limit later drawing.
    raster_->SetClip(nullptr);
}

// Corners run lower left, lower right, upper right, upper left as seen in the rectangle's own
// space. Every mirror test and the texture coordinates in Fill depend on this order.
CanvasPass::Quad CanvasPass::ToScreen(const RectTransform& rt, const Rect& local) {
    const glm::mat4 m = rt.localToWorldMatrix();
    const glm::vec2 pts[4] = {{local.xMin(), local.yMin()},
                              {local.xMax(), local.yMin()},
                              {local.xMax(), local.yMax()},
                              {local.xMin(), local.yMax()}};
    Quad q;
    for (int i = 0; i < 4; ++i) q.corners[i] = Canvas::CanvasToScreen(glm::vec2(m * glm::vec4(pts[i], 0.f, 1.f)));
    // The left edge must be upright and the bottom edge level to within a hundredth of a pixel. A
    // half turn passes and shows up as both flips; a quarter turn does not and is drawn as
    // triangles.
    q.axisAligned =
        std::abs(q.corners[0].x - q.corners[3].x) < 0.01f && std::abs(q.corners[0].y - q.corners[1].y) < 0.01f;
    return q;
}

// Draws one quad that may be plain, mirrored or rotated. The picture comes as texels for the
// rasteriser or as a texture for SDL; with neither, the quad is filled with the colour.
void CanvasPass::Fill(const Quad& q, SDL_Texture* texture, const Texels* texels, const Rect& uv, SDL_Color color,
                      bool opaque) {
    ++drawn_;
    int tw = 1, th = 1;
    // Blending costs several times a plain copy; skip it when nothing shows through.
    const bool blend = !(opaque && color.a == 255);
    if (texels) {
        tw = texels->width;
        th = texels->height;
    } else if (texture) {
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        // Tint, alpha and blend mode stay on a texture after the call, and graphics can share one,
        // so they are set for each draw.
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    } else if (renderer_) {
        SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    }
    const bool pictured = texture || texels;
    if (q.axisAligned) {
        // The smaller and larger of two corners are taken, because mirroring swaps them and the
        // rectangle needs a positive size.
        const float x0 = std::min(q.corners[0].x, q.corners[1].x), x1 = std::max(q.corners[0].x, q.corners[1].x);
        const float y0 = std::min(q.corners[0].y, q.corners[3].y), y1 = std::max(q.corners[0].y, q.corners[3].y);
        const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        // Whole pixels as SDL's renderer takes them: corners cut toward zero, at least one wide.
        const SDL_Rect whole{static_cast<int>(dst.x), static_cast<int>(dst.y), std::max(1, static_cast<int>(dst.w)),
                             std::max(1, static_cast<int>(dst.h))};
        if (!pictured) {
            if (raster_) {
                PutFill(whole, color, blend);
                return;
            }
            SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        // From fractions of the picture to its pixels, at least one each way: in a picture 64
        // wide, x 0.25 and width 0.5 give pixels 16 to 48.
        const SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround(uv.y * th)),
                           std::max(1, static_cast<int>(std::lround(uv.width * tw))),
                           std::max(1, static_cast<int>(std::lround(uv.height * th)))};
        // A negative scale mirrors the picture.
        const bool flipX = q.corners[1].x<q.corners[0].x, flipY = q.corners[3].y> q.corners[0].y;
        // Texels are read without a check here: with a rasteriser the callers pass texels, not a
        // texture, for anything pictured.
        if (raster_) {
            PutBlit(*texels, src, whole, color, blend, flipX, flipY);
            return;
        }
        const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        if (flip)
            SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        else
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
        return;
    }
    // Rotated: two textured triangles. uv y runs down the texture, canvas y up.
    const SDL_FPoint uvs[4] = {
        {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}, {uv.x, uv.y}};
    SDL_Vertex v[4];
    // SDL_RenderGeometry takes the tint from the vertices and ignores the texture's colour and
    // alpha modulation, so the colour goes into each corner.
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{SDL_FPoint{q.corners[i].x, q.corners[i].y}, color, uvs[i]};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    if (raster_)
        PutQuad(v, texels, blend);
    else
        SDL_RenderGeometry(renderer_, texture, v, 4, idx, 6);
}

// A sliced image is first tried as one composed plate and otherwise drawn part by part; other
// images are a single part.
void CanvasPass::DrawImage(const Image& image, const RectTransform& rt) {
    if (image.type == Image::Type::Sliced && image.sprite) {
        std::array<Rect, 9> locals, uvs;
        const int n = image.GetSlices(locals, uvs);
        if (raster_ && DrawSlicedWhole(image, rt, locals, uvs, n)) return;
        // Nine parts of many sizes would crowd out the few scaled copies kept per sprite
        // and remake them every frame: the parts are scaled as they are drawn.
        for (int i = 0; i < n; ++i) DrawImagePart(image, rt, locals[i], uvs[i], false);
        return;
    }
    Rect local, uv;
    if (!image.GetDrawRect(local, uv)) return;
    DrawImagePart(image, rt, local, uv);
}

// Rounds the edges rather than the size, so parts that share an edge meet without gap or overlap:
// 10.4 to 20.6 becomes 10 to 21, and the next part starts at 21. False means that the part rounds
// to nothing or runs backwards.
bool CanvasPass::OnPixels(const Quad& q, const Rect& uv, const Sprite& sprite, SDL_Rect& source, SDL_Rect& dst) {
    const int x0 = static_cast<int>(std::lround(q.corners[0].x)), x1 = static_cast<int>(std::lround(q.corners[1].x));
    const int y0 = static_cast<int>(std::lround(q.corners[3].y)), y1 = static_cast<int>(std::lround(q.corners[0].y));
    if (x1 <= x0 || y1 <= y0) return false;
    source = SDL_Rect{static_cast<int>(std::lround(uv.x * sprite.width())),
                      static_cast<int>(std::lround(uv.y * sprite.height())),
                      std::max(1, static_cast<int>(std::lround(uv.width * sprite.width()))),
                      std::max(1, static_cast<int>(std::lround(uv.height * sprite.height())))};
    dst = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

// True means the image is dealt with, even when nothing was visible; false sends the caller to the
// separate parts. Nothing is drawn or kept before a false, so no part appears twice.
bool CanvasPass::DrawSlicedWhole(const Image& image, const RectTransform& rt, const std::array<Rect, 9>& locals,
                                 const std::array<Rect, 9>& uvs, int n) {
    // The parts of a plate on whole pixels, composed once into one picture kept at its
    // drawn size and copied 1:1 from then on, instead of scaling them every frame.
    SpriteTextures::SlicedParts parts;
    std::array<SDL_Rect, 9> on{};
    for (int i = 0; i < n; ++i) {
        const Quad q = ToScreen(rt, locals[i]);
        // One rotated or mirrored part rules out the whole plate, as its parts are composed
        // upright on whole pixels.
        if (!q.axisAligned || q.corners[1].x < q.corners[0].x || q.corners[3].y > q.corners[0].y) return false;
        // The count rises just for a part that covers a pixel; the slot of one that does not is
        // filled again by the next.
        if (OnPixels(q, uvs[i], *image.sprite, parts.source[parts.count], on[parts.count])) ++parts.count;
    }
    if (parts.count == 0) return true;
    SDL_Rect box = on[0];
    for (int i = 1; i < parts.count; ++i) SDL_UnionRect(&box, &on[i], &box);
    // Places are made relative to the plate's corner, so the composed picture does not depend on
    // where the plate stands on the screen.
    for (int i = 0; i < parts.count; ++i) parts.dest[i] = SDL_Rect{on[i].x - box.x, on[i].y - box.y, on[i].w, on[i].h};
    parts.width = box.w;
    parts.height = box.h;
    Texels texels;
    if (!sprites_.GetSlicedTexels(*image.sprite, parts, &image, texels)) return false;
    ++drawn_;
    const SDL_Color color = ToColor(image.DrawColor());
    // The whole plate is copied at its own size, and blended unless both the picture and the tint
    // are opaque.
    PutBlit(texels, SDL_Rect{0, 0, box.w, box.h}, box, color, !(texels.opaque && color.a == 255));
    return true;
}

// Takes one of three ways: a plain fill without a sprite, Fill for a rotated or mirrored part, or
// a copy onto whole pixels for an upright one. keepScaled is false for the parts of a sliced
// image, whose many sizes are not worth caching.
void CanvasPass::DrawImagePart(const Image& image, const RectTransform& rt, const Rect& local, const Rect& uv,
                               bool keepScaled) {
    const Quad q = ToScreen(rt, local);
    const SDL_Color color = ToColor(image.DrawColor());
    if (!image.sprite) {
        // A plain colour hides nothing by itself, so it is passed as opaque and the colour's alpha
        // alone decides about blending.
        Fill(q, nullptr, nullptr, uv, color, true);
        return;
    }
    const Sprite& sprite = *image.sprite;
    bool opaque = false;
    const bool mirrored = q.corners[1].x < q.corners[0].x || q.corners[3].y > q.corners[0].y;
    if (raster_ && !(q.axisAligned && !mirrored)) {
        Texels texels;
        if (sprites_.GetTexels(sprite, texels)) Fill(q, nullptr, &texels, uv, color, texels.opaque);
        return;
    }
    if (q.axisAligned && !mirrored) {
        // On whole pixels, from a copy already scaled to this size.
        SDL_Rect source, dst;
        if (!OnPixels(q, uv, sprite, source, dst)) return;
        const bool sameSize = source.w == dst.w && source.h == dst.h;
        if (raster_) {
            // Pictures are scaled once and kept, without their rows' clear middles (a
            // full-screen vignette keeps little); large opaque ones are scaled as they are
            // drawn rather than kept as a copy the size of the screen.
            const glm::ivec2 screen = Canvas::ScreenSize();
            // Large means over a quarter of the screen: at 1920x1080 that is more than 518400
            // pixels, so 960x540 is just not large.
            const bool large = static_cast<int64_t>(dst.w) * dst.h * 4 > static_cast<int64_t>(screen.x) * screen.y;
            Texels texels;
            if (!sprites_.GetTexels(sprite, texels)) return;
            // The tests run left to right: opaque is read from the full picture before the last
            // call may replace texels with the scaled copy. If no copy is to be had, the draw
            // scales from the source.
            const bool keep = keepScaled && !sameSize && !(large && texels.opaque) &&
                              sprites_.GetScaledTexels(sprite, source, dst.w, dst.h, texels);
            ++drawn_;
            // A scaled copy holds just the source area at its final size, so it is read from its
            // own corner and not from the sprite's.
            const SDL_Rect from = keep ? SDL_Rect{0, 0, dst.w, dst.h} : source;
            PutBlit(texels, from, dst, color, !(texels.opaque && color.a == 255));
            return;
        }
        // The sprite's full texture serves when no scaling is needed or no copy is wanted, and is
        // then read through source. A scaled texture is drawn entire, hence the null rectangle in
        // the copy below.
        const bool whole = sameSize || !keepScaled;
        SDL_Texture* texture =
            whole ? sprites_.Get(sprite, &opaque) : sprites_.GetScaled(sprite, source, dst.w, dst.h, &opaque);
        if (!texture) return;
        ++drawn_;
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_SetTextureBlendMode(texture, opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(renderer_, texture, whole ? &source : nullptr, &dst);
        return;
    }
    SDL_Texture* texture = sprites_.Get(sprite, &opaque);
    if (!texture) return;
    Fill(q, texture, nullptr, uv, color, opaque);
}

// Finds or renders the label's picture, places it in the rectangle by the alignment and draws it
// through Fill. Sizes are worked out in screen pixels for the cache and in canvas units for
// placing.
void CanvasPass::DrawText(const Text& text, const RectTransform& rt) {
    if (text.text().empty()) return;
    const float scale = Canvas::ScaleFactor();
    // The picture's size is divided by the scale further down.
    if (scale <= 0.f) return;
    const Rect r = rt.rect();
    const glm::vec4 drawColor = text.DrawColor();
    TextCache::Key key;
    key.text = text.text();
    key.pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * Text::SizeScale() * scale)));
    // Alpha is left out of the key and put on when drawing, so a fading label keeps using one
    // picture instead of being rendered anew at each step.
    key.color = ToColor(glm::vec4(glm::vec3(drawColor), 1.f));
    // Zero stands for no wrapping, so a wrapped label in a very narrow rectangle gets at least 1.
    key.wrapWidth = text.wrap ? std::max(1, static_cast<int>(std::lround(r.width * scale))) : 0;
    key.align = HorizontalOf(text.alignment);
    key.lineSpacing = text.lineSpacing;
    key.bold = text.bold;

    const TextCache::Texture* tex = text_.Find(key);
    if (!tex) {
        // Only a new or changed label is parsed and rendered.
        const glm::vec4 base(glm::vec3(drawColor), 1.f);
        runs_.clear();
        if (text.richText)
            Text::ParseRichText(text.text(), base, runs_);
        else
            runs_.push_back(TextRun{text.text(), base});
        ttfRuns_.clear();
        for (const TextRun& run : runs_) {
            // Zero marks a run that sets no size of its own; a size that is set stays at least one
            // pixel after scaling.
            const int size = run.size > 0 ? std::max(1, static_cast<int>(std::lround(run.size * scale))) : 0;
            ttfRuns_.push_back(TextCache::Run{run.text, ToColor(run.color), size, run.bold, run.italic});
        }
        tex = text_.Render(key, ttfRuns_);
    }
    if (!tex || tex->empty()) return;

    // Place the block in the rectangle (canvas units, y up) by the alignment.
    const float bw = tex->width / scale, bh = tex->height / scale;
    const TextCache::Align h = key.align;
    const int v = VerticalOf(text.alignment);
    const float x = h == TextCache::Align::Left     ? r.x
                    : h == TextCache::Align::Center ? r.x + (r.width - bw) * 0.5f
                                                    : r.xMax() - bw;
    // Canvas y runs up and y is the block's lower edge, so an upper alignment takes the block's
    // height off the top.
    const float y = v == 0 ? r.yMax() - bh : v == 1 ? r.y + (r.height - bh) * 0.5f : r.y;
    Quad q = ToScreen(rt, Rect{x, y, bw, bh});
    if (q.axisAligned) {
        // Unscaled text lands on whole pixels so the glyphs stay sharp.
        const float w = std::abs(q.corners[1].x - q.corners[0].x), hh = std::abs(q.corners[3].y - q.corners[0].y);
        // A label scaled by its transform differs from its picture's size by more and keeps its
        // fractional corners.
        if (std::abs(w - tex->width) < 0.5f && std::abs(hh - tex->height) < 0.5f) {
            const float left = std::round(std::min(q.corners[0].x, q.corners[1].x));
            const float top = std::round(std::min(q.corners[0].y, q.corners[3].y));
            // Same corner order as ToScreen, lower left first; screen y runs down, so the lower
            // corners are at top plus height. The size is now exactly the picture's, which makes
            // it a 1:1 copy.
            q.corners = {glm::vec2(left, top + tex->height), glm::vec2(left + tex->width, top + tex->height),
                         glm::vec2(left + tex->width, top), glm::vec2(left, top)};
        }
    }
    Texels texels;
    if (tex->surface) {
        texels.rgba = static_cast<const uint8_t*>(tex->surface->pixels);
        texels.width = tex->surface->w;
        texels.height = tex->surface->h;
        // The surface gives its pitch in bytes, the texels count theirs in pixels of four bytes.
        texels.pitch = tex->surface->pitch / 4;
        // Row spans are used only when there is one for each row of the picture.
        if (tex->rows.size() == static_cast<size_t>(texels.height)) texels.rows = tex->rows.data();
    }
    // The glyphs already carry their colours, so the tint is white with just the label's alpha.
    // The picture is passed as not opaque, because the background must show between the glyphs.
    Fill(q, tex->texture, tex->surface ? &texels : nullptr, Rect{0.f, 0.f, 1.f, 1.f},
         SDL_Color{255, 255, 255, ToByte(drawColor.a)}, false);
}

}  // namespace engine
