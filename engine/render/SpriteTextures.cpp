#include "engine/render/SpriteTextures.h"

#include <algorithm>

#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"

namespace engine {

struct SpriteTextures::Entry {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    bool opaque = false;
    const SpriteTextures* owner = nullptr;
    ~Entry() {
        if (texture) SDL_DestroyTexture(texture);
    }
};

SpriteTextures::~SpriteTextures() {
    // The sprites outlive us; their cached textures must not.
    for (auto& weak : made_)
        if (auto e = weak.lock(); e && e->texture) {
            SDL_DestroyTexture(e->texture);
            e->texture = nullptr;
            e->owner = nullptr;
        }
}

SDL_Texture* SpriteTextures::Get(const Sprite& sprite, bool* opaque) {
    if (sprite.width() <= 0 || sprite.height() <= 0 ||
        sprite.pixels().size() < static_cast<size_t>(sprite.width()) * sprite.height() * 4)
        return nullptr;
    // The cache is render-side state; the picture itself does not change.
    auto& cache = const_cast<Sprite&>(sprite).cache;
    auto entry = std::static_pointer_cast<Entry>(cache);
    if (!entry || entry->owner != this || !entry->texture) {
        entry = std::make_shared<Entry>();
        entry->owner = this;
        entry->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, sprite.width(),
                                           sprite.height());
        if (!entry->texture) {
            Log::Errorf("Sprite '{}': cannot make a {}x{} texture: {}", sprite.path(), sprite.width(), sprite.height(),
                        SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry->texture, SDL_BLENDMODE_BLEND);
        // Pictures are scaled to their rectangles; smooth scaling looks better and the
        // software renderer's linear stretch is no slower than its nearest one.
        SDL_SetTextureScaleMode(entry->texture, SDL_ScaleModeLinear);
        entry->version = sprite.version() + 1;  // forces the first upload
        cache = entry;
        // Forget entries whose sprites are gone before remembering a new one.
        made_.erase(std::remove_if(made_.begin(), made_.end(), [](const auto& w) { return w.expired(); }), made_.end());
        made_.push_back(entry);
    }
    if (entry->version != sprite.version()) {
        SDL_UpdateTexture(entry->texture, nullptr, sprite.pixels().data(), sprite.width() * 4);
        entry->version = sprite.version();
        entry->opaque = true;
        const auto& px = sprite.pixels();
        for (size_t i = 3; i < px.size() && entry->opaque; i += 4) entry->opaque = px[i] == 255;
        ++uploads_;
    }
    if (opaque) *opaque = entry->opaque;
    return entry->texture;
}

}  // namespace engine
