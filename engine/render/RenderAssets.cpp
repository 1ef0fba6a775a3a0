/*
 * Decodes picture files through SDL_image into tightly packed RGBA sprites and registers that
 * decoding with the resource store, so .png and .svg files can be loaded as sprites through it.
 */
#include "engine/render/RenderAssets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <vector>

#include "engine/assets/ResourceStore.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/core/PathText.h"

namespace engine {

std::unique_ptr<Sprite> RenderAssets::LoadSprite(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(PathUtf8(file).c_str());
    if (!loaded) {
        Log::Errorf("Sprite: cannot decode {}: {}", file.string(), IMG_GetError());
        return nullptr;
    }
    // Sprites hold straight RGBA bytes in memory order whatever the file stored.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Errorf("Sprite: cannot convert {} to RGBA: {}", file.string(), SDL_GetError());
        return nullptr;
    }
    const int w = rgba->w, h = rgba->h;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    SDL_LockSurface(rgba);
    // SDL may pad a surface's rows, so pitch can exceed w * 4; copying row by row leaves the
    // padding out and the sprite's rows lie back to back.
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return std::make_unique<Sprite>(w, h, std::move(pixels));
}

// The lambda only turns LoadSprite's result into a pointer to Asset; a failed decode stays
// nullptr.
void RenderAssets::Install() {
    ResourceStore::RegisterLoader(
        typeid(Sprite), "sprite", {".png", ".svg"},
        [](const std::filesystem::path& file) -> std::unique_ptr<Asset> { return LoadSprite(file); });
}

}  // namespace engine
