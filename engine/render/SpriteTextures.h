#pragma once
#include <memory>
#include <vector>

#include <SDL.h>

namespace engine {

class Sprite;

// Textures of sprites for one SDL renderer, kept in each sprite's `cache` and uploaded
// again when the sprite's version changes (video frames). Textures die with the sprite or
// with this object, whichever goes first; after that the sprite uploads afresh.
class SpriteTextures {
public:
    explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The texture of the sprite as it is now, or nullptr when it cannot be made. `opaque`
    // (optional) tells whether every pixel is fully opaque, so drawing needs no blending.
    SDL_Texture* Get(const Sprite& sprite, bool* opaque = nullptr);
    // Uploads since creation (tests check that unchanged sprites are not uploaded again).
    size_t uploadCount() const { return uploads_; }

private:
    struct Entry;
    SDL_Renderer* renderer_;
    std::vector<std::weak_ptr<Entry>> made_;
    size_t uploads_ = 0;
};

}  // namespace engine
