#include "engine/render/SpriteTextures.h"

#include <algorithm>

#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"

namespace engine {

struct SpriteTextures::Entry {
    struct Scaled {
        SDL_Rect source;
        int width, height;
        uint64_t version;
        uint64_t lastUsed;
        SDL_Texture* texture;
    };

    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    bool opaque = false;
    // Per row, the widest run of fully transparent pixels.
    std::vector<uint16_t> clearBegin, clearEnd;
    const SpriteTextures* owner = nullptr;
    Scaled scaled[kScaledCopies] = {};

    void Release() {
        if (texture) SDL_DestroyTexture(texture);
        texture = nullptr;
        for (Scaled& s : scaled) {
            if (s.texture) SDL_DestroyTexture(s.texture);
            s.texture = nullptr;
        }
        owner = nullptr;
    }
    ~Entry() { Release(); }
};

SpriteTextures::~SpriteTextures() {
    // The sprites outlive us; their cached textures must not.
    for (auto& weak : made_)
        if (auto e = weak.lock()) e->Release();
}

SpriteTextures::Entry* SpriteTextures::EntryFor(const Sprite& sprite) {
    if (sprite.width() <= 0 || sprite.height() <= 0 ||
        sprite.pixels().size() < static_cast<size_t>(sprite.width()) * sprite.height() * 4)
        return nullptr;
    // The cache is render-side state; the picture itself does not change.
    auto& cache = const_cast<Sprite&>(sprite).cache;
    auto entry = std::static_pointer_cast<Entry>(cache);
    if (!entry || entry->owner != this || (renderer_ && !entry->texture)) {
        entry = std::make_shared<Entry>();
        entry->owner = this;
        if (renderer_) {
            entry->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                               sprite.width(), sprite.height());
            if (!entry->texture) {
                Log::Errorf("Sprite '{}': cannot make a {}x{} texture: {}", sprite.path(), sprite.width(),
                            sprite.height(), SDL_GetError());
                return nullptr;
            }
            SDL_SetTextureBlendMode(entry->texture, SDL_BLENDMODE_BLEND);
            // Rotated and mirrored pictures still scale on the fly; smooth looks better, and the
            // software renderer's linear stretch is no slower than its nearest one.
            SDL_SetTextureScaleMode(entry->texture, SDL_ScaleModeLinear);
        }
        entry->version = sprite.version() + 1;  // forces the first upload
        cache = entry;
        // Forget entries whose sprites are gone before remembering a new one.
        made_.erase(std::remove_if(made_.begin(), made_.end(), [](const auto& w) { return w.expired(); }), made_.end());
        made_.push_back(entry);
    }
    if (entry->version != sprite.version()) {
        if (entry->texture) SDL_UpdateTexture(entry->texture, nullptr, sprite.pixels().data(), sprite.width() * 4);
        entry->version = sprite.version();
        FindClearRuns(sprite, *entry);
        ++uploads_;
    }
    return entry.get();
}

void SpriteTextures::FindClearRuns(const Sprite& sprite, Entry& e) {
    const auto& px = sprite.pixels();
    const int w = sprite.width(), h = sprite.height();
    e.opaque = true;
    e.clearBegin.clear();
    e.clearEnd.clear();
    for (size_t i = 3; i < px.size() && e.opaque; i += 4) e.opaque = px[i] == 255;
    if (e.opaque || w > 65535) return;
    e.clearBegin.resize(static_cast<size_t>(h));
    e.clearEnd.resize(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = px.data() + static_cast<size_t>(y) * w * 4;
        int best = 0, bestBegin = 0, runBegin = -1;
        for (int x = 0; x <= w; ++x) {
            const bool clear = x < w && row[x * 4 + 3] == 0;
            if (clear && runBegin < 0) runBegin = x;
            if (!clear && runBegin >= 0) {
                if (x - runBegin > best) best = x - runBegin, bestBegin = runBegin;
                runBegin = -1;
            }
        }
        e.clearBegin[y] = static_cast<uint16_t>(bestBegin);
        e.clearEnd[y] = static_cast<uint16_t>(bestBegin + best);
    }
}

bool SpriteTextures::GetTexels(const Sprite& sprite, Texels& out) {
    Entry* e = EntryFor(sprite);
    if (!e) return false;
    out.rgba = sprite.pixels().data();
    out.width = sprite.width();
    out.height = sprite.height();
    out.pitch = sprite.width();
    out.opaque = e->opaque;
    const bool runs = e->clearBegin.size() == static_cast<size_t>(sprite.height());
    out.clearBegin = runs ? e->clearBegin.data() : nullptr;
    out.clearEnd = runs ? e->clearEnd.data() : nullptr;
    return true;
}

SDL_Texture* SpriteTextures::Get(const Sprite& sprite, bool* opaque) {
    Entry* e = EntryFor(sprite);
    if (!e) return nullptr;
    if (opaque) *opaque = e->opaque;
    return e->texture;
}

SDL_Texture* SpriteTextures::GetScaled(const Sprite& sprite, const SDL_Rect& source, int width, int height,
                                       bool* opaque) {
    Entry* e = EntryFor(sprite);
    if (!e || width <= 0 || height <= 0) return nullptr;
    if (opaque) *opaque = e->opaque;
    Entry::Scaled* slot = nullptr;
    for (Entry::Scaled& s : e->scaled)
        if (s.texture && s.width == width && s.height == height && SDL_RectEquals(&s.source, &source)) slot = &s;
    if (slot && slot->version == e->version) {
        slot->lastUsed = frame_;
        return slot->texture;
    }
    if (!slot) {
        // Reuse the copy drawn longest ago.
        slot = &e->scaled[0];
        for (Entry::Scaled& s : e->scaled)
            if (!s.texture || s.lastUsed < slot->lastUsed) slot = &s;
        if (slot->texture) SDL_DestroyTexture(slot->texture);
        *slot = Entry::Scaled{source, width, height, 0, frame_, nullptr};
    }
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(sprite.pixels().data()), sprite.width(),
                                           sprite.height(), 32, sprite.width() * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!from || !to || SDL_SoftStretchLinear(from, &source, to, nullptr) != 0) {
        SDL_FreeSurface(from);
        SDL_FreeSurface(to);
        return nullptr;
    }
    if (!slot->texture) {
        slot->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
        if (slot->texture) SDL_SetTextureBlendMode(slot->texture, SDL_BLENDMODE_BLEND);
    }
    if (slot->texture) SDL_UpdateTexture(slot->texture, nullptr, to->pixels, to->pitch);
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    slot->version = e->version;
    slot->lastUsed = frame_;
    ++scalings_;
    return slot->texture;
}

}  // namespace engine
