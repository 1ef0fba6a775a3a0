#pragma once
#include <SDL.h>

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/TextCache.h"
#include "engine/ui/TextRun.h"

namespace engine {

class Canvas;
class FrameDamage;
class Graphic;
class Image;
class Rasterizer;
class RectTransform;
class Sprite;
class SpriteTextures;
class Text;
struct Texels;
struct Rect;

// Draws the UI over the world: live root canvases by sorting order, each one's graphics
// parents first and siblings in order, in their drawn colour (alpha included), clipped by
// their masks. Axis-aligned pictures are blitted; rotated ones are textured quads. Text
// comes from the text cache, so unchanged labels are not rendered again. With a
// rasteriser everything is drawn by it straight into the frame, else by `renderer`.
class CanvasPass {
public:
    CanvasPass(SDL_Renderer* renderer, Rasterizer* raster, SpriteTextures& sprites, TextCache& text)
        : renderer_(renderer), raster_(raster), sprites_(sprites), text_(text) {
        // Room for a busy screen up front, so a screen that grows does not allocate.
        graphics_.reserve(1024);
        puts_.reserve(1024);
    }

    // With an SDL renderer: draws. With the rasteriser: works out what to draw (each
    // graphic's part an operation of `damage` when given), drawn by Replay.
    void Draw(int width, int height, FrameDamage* damage = nullptr);
    // Draws what the last Draw worked out (rasteriser only), inside `within` when given.
    void Replay(const SDL_Rect* within);

    // The sliced plates kept at their drawn size may take this many bytes per screen pixel
    // together: a frame and a half. A busy screen's plates take about half that.
    static constexpr size_t kPlateBytesPerPixel = 6;

    // Graphics drawn in the last Draw.
    size_t drawnCount() const { return drawn_; }

    // One rasteriser call kept to be drawn by Replay, its bytes compared frame to frame:
    // fixed-width fields only, so no padding byte takes part.
    struct Put {
        enum Kind : uint32_t { kFill, kBlit, kTriangles };
        const void* rgba;
        const void* argb;
        const void* clearBegin;
        const void* clearEnd;
        const void* rowStart;
        const void* rows;
        int32_t width, height, pitch;
        uint32_t opaque, hasTexels;
        uint32_t kind, blend, flipX, flipY, clipped;
        SDL_Rect clip, source, dest;
        SDL_Color color;
        SDL_Vertex corners[4];
        uint32_t pad;
    };

private:
    // A local rectangle of a UI element (relative to its pivot) on screen.
    struct Quad {
        std::array<glm::vec2, 4> corners;  // screen pixels: bottom-left, bottom-right, top-right, top-left
        bool axisAligned;
    };

    void DrawImage(const Image& image, const RectTransform& rt);
    // One part of an image: `local` of its rectangle showing `uv` of its sprite; with
    // keepScaled a scaled copy is kept for the next frames, else it is scaled as drawn.
    void DrawImagePart(const Image& image, const RectTransform& rt, const Rect& local, const Rect& uv,
                       bool keepScaled = true);
    // A sliced image drawn as one kept picture; false when it must be drawn part by part.
    bool DrawSlicedWhole(const Image& image, const RectTransform& rt, const std::array<Rect, 9>& locals,
                         const std::array<Rect, 9>& uvs, int n);
    void DrawText(const Text& text, const RectTransform& rt);
    static Quad ToScreen(const RectTransform& rt, const Rect& local);
    // An axis-aligned, unmirrored quad on whole pixels, and the sprite pixels `uv` shows;
    // false when it covers no pixel.
    static bool OnPixels(const Quad& q, const Rect& uv, const Sprite& sprite, SDL_Rect& source, SDL_Rect& dst);
    // uv: fractions of the picture, (0,0) top-left; with neither a texture nor texels, a
    // flat colour. `opaque`: the picture has no transparent pixels, so an opaque colour
    // needs no blending.
    void Fill(const Quad& quad, SDL_Texture* texture, const Texels* texels, const Rect& uv, SDL_Color color,
              bool opaque);
    void SetClip(const SDL_Rect* clip);

    void PutFill(const SDL_Rect& rect, SDL_Color color, bool blend);
    void PutBlit(const Texels& texels, const SDL_Rect& source, const SDL_Rect& dest, SDL_Color color, bool blend,
                 bool flipX = false, bool flipY = false);
    void PutQuad(const SDL_Vertex corners[4], const Texels* texels, bool blend);
    // Keeps `put` (its clip set here) and its operation, over `bounds` on screen.
    void Keep(Put& put, SDL_Rect bounds);
    // The widest rectangle of the frame a 1:1 picture leaves untouched (its rows' clear
    // middles), or an empty one.
    static SDL_Rect ClearMiddle(const Put& put);

    SDL_Renderer* renderer_;
    Rasterizer* raster_;
    SpriteTextures& sprites_;
    TextCache& text_;
    size_t drawn_ = 0;
    bool clipped_ = false;
    SDL_Rect clip_{0, 0, 0, 0};
    // The screen size the plates' budget was set for.
    int budgetWidth_ = 0, budgetHeight_ = 0;

    std::vector<Put> puts_;
    FrameDamage* damage_ = nullptr;
    // The graphic being drawn and its parts so far: an operation's identity.
    const Graphic* graphic_ = nullptr;
    uint64_t part_ = 0;
    // Pictures made (text, scaled, composed, uploaded) before the graphic was drawn.
    size_t MadeCount() const;
    size_t madeBefore_ = 0;
    uint64_t frames_ = 0;
    int width_ = 0, height_ = 0;

    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> graphics_;
    std::vector<TextRun> runs_;
    std::vector<TextCache::Run> ttfRuns_;
};

}  // namespace engine
