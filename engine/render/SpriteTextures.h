#pragma once
#include <SDL.h>

#include <array>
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
// from the sprite's own pixels, scaled as they are drawn, or from kept copies in the
// frame's own pixel order: scaled pictures and sliced images composed at their drawn size.
class SpriteTextures {
public:
    explicit SpriteTextures(SDL_Renderer* renderer);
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
    // the scaled textures (as KeepRows keeps pictures), to be drawn 1:1. False, with no
    // copy made, while the size asked for has changed more than kChangingFrames frames in
    // a row: such a picture is better scaled as it is drawn.
    bool GetScaledTexels(const Sprite& sprite, const SDL_Rect& source, int width, int height, Texels& out);

    // A sliced image on whole pixels: each part's source (sprite pixels) and where it lands
    // in the whole picture, whose top-left is (0, 0).
    struct SlicedParts {
        int count = 0;
        int width = 0, height = 0;
        std::array<SDL_Rect, 9> source{}, dest{};
        bool operator==(const SlicedParts& other) const;
    };
    // For the rasteriser: the parts composed once into one picture and kept, to be drawn
    // 1:1 (the same pixels as the parts drawn one by one). False, with nothing made, the
    // first frame `owner` (the image) asks for new parts, or when the picture does not fit
    // in the budget beside the pictures drawn this frame.
    bool GetSlicedTexels(const Sprite& sprite, const SlicedParts& parts, const void* owner, Texels& out);
    // Bytes the composed sliced pictures may hold together (none until set); the least
    // recently drawn go first, and those not drawn for kKeptFrames frames go while the
    // kept ones hold more than a quarter of it.
    void SetSlicedBudget(size_t bytes);
    size_t slicedBytes() const { return slicedBytes_; }
    size_t slicedCount() const;

    // Advances the clock that decides which scaled copies are stale.
    void EndFrame();

    // Uploads and scalings since creation (tests check that unchanged sprites are not
    // uploaded or scaled again).
    size_t uploadCount() const { return uploads_; }
    size_t scaleCount() const { return scalings_; }

    // Scaled copies kept per sprite.
    static constexpr size_t kScaledCopies = 4;
    static constexpr int kChangingFrames = 2;
    static constexpr uint64_t kKeptFrames = 600;

private:
    struct Entry;
    Entry* EntryFor(const Sprite& sprite);
    std::shared_ptr<Entry> SharedEntryFor(const Sprite& sprite);
    struct Runs;
    // Whether the picture is opaque, and where its rows are transparent.
    static void FindClearRuns(const uint8_t* rgba, int width, int height, int pitch, Runs& out);
    static void ToTexels(const uint8_t* rgba, int width, int height, int pitch, const Runs& runs, Texels& out);
    // Keeps a picture in the frame's pixel order as it is drawn 1:1 (Texels::rowStart):
    // each row without its clear middle, and a row the same as the one above it once, so a
    // mostly clear vignette or a plate stretched tall keeps little more than what differs.
    static void KeepRows(const uint32_t* argb, int width, int height, int pitch, const Runs& runs,
                         std::vector<uint32_t>& pixels, std::vector<uint32_t>& rowStart);
    // The scaled copy's slot, made afresh when missing or stale; `fresh` tells which.
    struct Scaled;
    Scaled* ScaledSlot(Entry& e, const SDL_Rect& source, int width, int height, bool* fresh);
    struct Sliced;
    // Whether `owner` asked for the same parts the frame before, so a picture of them is kept.
    bool Settled(const void* owner, const SlicedParts& parts);
    // Drops composed pictures until `bytes` more (a picture whole, as it is composed) fit;
    // false when only this frame's are left.
    bool MakeRoom(size_t bytes);
    void DropSliced(size_t index);
    size_t OldestSliced() const;

    SDL_Renderer* renderer_;
    std::vector<std::weak_ptr<Entry>> made_;
    size_t uploads_ = 0;
    size_t scalings_ = 0;
    uint64_t frame_ = 0;

    std::vector<Sliced> sliced_;
    size_t slicedBytes_ = 0;
    size_t slicedBudget_ = 0;
    // The parts each image asked for last, and when.
    struct Asked {
        const void* owner = nullptr;
        SlicedParts parts;
        uint64_t lastFrame = 0;
    };
    // The images asked for lately; those kept long ago give their places up first.
    std::array<Asked, 64> asked_{};
    // Composes sliced pictures.
    Rasterizer composer_;
};

}  // namespace engine
