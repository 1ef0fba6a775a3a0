#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Rasterizer.h"

namespace engine {

class Sprite;

// Textures of sprites for one SDL renderer, kept in each sprite's `cache` and uploaded
// again when the sprite's version changes (video frames). Besides the sprite's own
// texture it keeps a few copies scaled to the sizes the sprite is drawn at: the software
// renderer copies a picture 1:1 several times faster than it scales one, and scaling
// every frame also allocates. Textures die with the sprite or with this object,
// whichever goes first; after that the sprite uploads afresh.
//
// Without an SDL renderer (our own rasteriser) no texture is made: pictures are drawn
// from the sprite's own pixels, scaled as they are drawn.
class SpriteTextures {
public:
    explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The texture of the sprite as it is now, or nullptr when it cannot be made. `opaque`
    // (optional) tells whether every pixel is fully opaque, so drawing needs no blending.
    SDL_Texture* Get(const Sprite& sprite, bool* opaque = nullptr);
    // The part `source` (sprite pixels) of the sprite smoothly scaled to width × height.
    SDL_Texture* GetScaled(const Sprite& sprite, const SDL_Rect& source, int width, int height, bool* opaque = nullptr);
    // The sprite's pixels for the rasteriser, with its transparent row middles; false when
    // it has none.
    bool GetTexels(const Sprite& sprite, Texels& out);
    // For the rasteriser: the part `source` smoothly scaled to width × height, kept like
    // the scaled textures, with its own transparent row middles. False, with no copy made,
    // while the size asked for has changed more than kChangingFrames frames in a row: such
    // a picture is better scaled as it is drawn. `pack`: the copy keeps
    // only what is outside those middles (Texels::rowStart), for large pictures such as a
    // vignette that are mostly clear.
    bool GetScaledTexels(const Sprite& sprite, const SDL_Rect& source, int width, int height, bool pack, Texels& out);
    // Advances the clock that decides which scaled copies are stale.
    void EndFrame() { ++frame_; }

    // Uploads and scalings since creation (tests check that unchanged sprites are not
    // uploaded or scaled again).
    size_t uploadCount() const { return uploads_; }
    size_t scaleCount() const { return scalings_; }

    // Scaled copies kept per sprite.
    static constexpr size_t kScaledCopies = 4;
    static constexpr int kChangingFrames = 2;

private:
    struct Entry;
    Entry* EntryFor(const Sprite& sprite);
    struct Runs;
    // Whether the picture is opaque, and where its rows are transparent.
    static void FindClearRuns(const uint8_t* rgba, int width, int height, int pitch, Runs& out);
    static void ToTexels(const uint8_t* rgba, int width, int height, int pitch, const Runs& runs, Texels& out);
    // The scaled copy's slot, made afresh when missing or stale; `fresh` tells which.
    struct Scaled;
    Scaled* ScaledSlot(Entry& e, const SDL_Rect& source, int width, int height, bool* fresh);

    SDL_Renderer* renderer_;
    std::vector<std::weak_ptr<Entry>> made_;
    size_t uploads_ = 0;
    size_t scalings_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace engine
