#pragma once
#include <SDL.h>

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/TextCache.h"
#include "engine/ui/TextRun.h"

namespace engine {

class Canvas;
class Graphic;
class Image;
class RectTransform;
class SpriteTextures;
class Text;
struct Rect;

// Draws the UI over the world: live root canvases by sorting order, each one's graphics
// parents first and siblings in order, in their drawn colour (alpha included), clipped by
// their masks. Axis-aligned pictures go through SDL's blitter; rotated ones are textured
// quads. Text comes from the text cache, so unchanged labels are not rendered again.
class CanvasPass {
public:
    CanvasPass(SDL_Renderer* renderer, SpriteTextures& sprites, TextCache& text)
        : renderer_(renderer), sprites_(sprites), text_(text) {}

    void Draw(int width, int height);

    // Graphics drawn in the last Draw.
    size_t drawnCount() const { return drawn_; }

private:
    // A local rectangle of a UI element (relative to its pivot) on screen.
    struct Quad {
        std::array<glm::vec2, 4> corners;  // screen pixels: bottom-left, bottom-right, top-right, top-left
        bool axisAligned;
    };

    void DrawImage(const Image& image, const RectTransform& rt);
    // One part of an image: `local` of its rectangle showing `uv` of its sprite.
    void DrawImagePart(const Image& image, const RectTransform& rt, const Rect& local, const Rect& uv);
    void DrawText(const Text& text, const RectTransform& rt);
    static Quad ToScreen(const RectTransform& rt, const Rect& local);
    // uv: fractions of the texture, (0,0) top-left; texture may be null for a flat colour.
    // `opaque`: the texture has no transparent pixels, so an opaque colour needs no blending.
    void Fill(const Quad& quad, SDL_Texture* texture, const Rect& uv, SDL_Color color, bool opaque);

    SDL_Renderer* renderer_;
    SpriteTextures& sprites_;
    TextCache& text_;
    size_t drawn_ = 0;
    bool clipped_ = false;
    SDL_Rect clip_{0, 0, 0, 0};

    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> graphics_;
    std::vector<TextRun> runs_;
    std::vector<TextCache::Run> ttfRuns_;
};

}  // namespace engine
