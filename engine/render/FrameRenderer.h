#pragma once
#include <SDL.h>

#include <vector>

#include "engine/render/CanvasPass.h"
#include "engine/render/FontFace.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/SpriteTextures.h"
#include "engine/render/TextCache.h"
#include "engine/render/WorldPass.h"

namespace engine {

class Scene;

class Camera;
class Light;
class RenderComponent;
class SortingGroup;
class MeshRenderer;
class GameObject;
class Transform;

// Draws one frame of the current world into an SDL renderer's target: cleared to the
// first active camera's background, the world that camera sees, then the UI canvases on
// top. The same code draws into a window and into an off-screen surface: in software with
// our own rasteriser straight into the frame's pixels, or through an SDL (GPU) renderer.
class FrameRenderer {
public:
    // Draws through `renderer`.
    FrameRenderer(SDL_Renderer* renderer, FontFace font);
    // Draws with the rasteriser into the pixels given to each Render.
    explicit FrameRenderer(FontFace font);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Draws into the renderer's whole target of width × height pixels (not presented).
    void Render(int width, int height);
    // Draws into `target` (software only). While the target is the same, only what
    // changed since the last frame is drawn again (see SetIncremental).
    void Render(const PixelTarget& target);
    bool software() const { return renderer_ == nullptr; }

    // Software only: draws only inside the rectangles where the frame differs from the
    // one before, over the last frame's pixels, and nothing when it is the same (on by
    // default), from the triangles kept of renderers that did not change. Off, every
    // frame is worked out and drawn whole: the same pixels.
    void SetIncremental(bool on) {
        incremental_ = on;
        world_.SetKeepTriangles(on);
    }
    // The target's pixels are no longer the last frame's: the next frame is drawn whole.
    void Invalidate() { damage_.Forget(); }
    // How the last frame was drawn: whole, only inside rectangles, or not at all.
    enum class Drawn { Whole, Inside, Nothing };
    Drawn drawn() const { return drawn_; }
    // Where the last frame's pixels changed (the whole target when drawn whole).
    const std::vector<SDL_Rect>& changedRects() const { return changed_; }

    SDL_Renderer* renderer() const { return renderer_; }
    TextCache& text() { return text_; }
    SpriteTextures& sprites() { return sprites_; }
    size_t triangleCount() const { return world_.triangleCount(); }
    size_t uiDrawCount() const { return canvas_.drawnCount(); }
    bool backdropReused() const { return world_.backdropReused(); }
    size_t backdropDrawCount() const { return world_.backdropDrawCount(); }
    // Renderers whose triangles the last frame kept from the one before; the world's sorts so far.
    size_t keptRendererCount() const { return world_.keptCount(); }
    size_t worldSortCount() const { return world_.sortCount(); }
    // Rows per band of the world over its kept backdrop (0: as fit the cache).
    void SetWorldBandRows(int rows) { world_.SetBandRows(rows); }

private:
    // The live render components in the loaded scenes' active objects, in the order of
    // the objects' tree (parents first, siblings in order), each renderer with the sorting
    // groups above it, outermost first: found again only when an object or render
    // component came, went, moved or changed its active state.
    struct Found {
        RenderComponent* component;
        uint32_t groupsBegin, groupsEnd;
    };
    void FindComponents();
    void Collect();
    void Draw(int width, int height);

    SDL_Renderer* renderer_;
    Rasterizer raster_;
    SpriteTextures sprites_;
    TextCache text_;
    WorldPass world_;
    CanvasPass canvas_;

    // The software frame, drawn whole or inside the damage.
    void DrawSoftware(int width, int height);

    std::vector<Found> found_;
    std::vector<std::pair<const SortingGroup*, const Transform*>> groups_;
    uint64_t foundHierarchy_ = 0, foundComponents_ = 0;
    const void* foundWorld_ = nullptr;
    std::vector<uint32_t> paths_;
    std::vector<std::pair<uint32_t, uint32_t>> pathOf_;
    std::vector<uint32_t> order_;
    std::vector<Found> unsorted_;
    // The loaded scenes, kept between finds.
    std::vector<const Scene*> scenes_;

    std::vector<Camera*> cameras_;
    std::vector<WorldPass::Item> meshes_;
    std::vector<Light*> lights_;

    FrameDamage damage_;
    bool incremental_ = true;
    Drawn drawn_ = Drawn::Whole;
    std::vector<SDL_Rect> changed_;
    PixelTarget lastTarget_;
};

}  // namespace engine
