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
    // Decoded as what its name says: a file named .png that is some other format (SDL_image
    // knows a dozen) is refused instead of reaching a decoder the game never meant to use.
    // (A type hint is not enough: SDL_image trusts a format's magic over it.)
    const std::string ext = file.extension().string();
    SDL_Surface* loaded = nullptr;
    if (SDL_RWops* in = SDL_RWFromFile(PathUtf8(file).c_str(), "rb")) {
        loaded = ext == ".png" ? IMG_LoadPNG_RW(in) : ext == ".svg" ? IMG_LoadSVG_RW(in) : IMG_Load_RW(in, 0);
        SDL_RWclose(in);
    }
    if (!loaded) {
        Log::Errorf("Sprite: cannot decode {}: {}", file.string(), IMG_GetError());
        return nullptr;
    }
    if (loaded->w <= 0 || loaded->h <= 0) {
        Log::Errorf("Sprite: {} has no pixels ({}x{})", file.string(), loaded->w, loaded->h);
        SDL_FreeSurface(loaded);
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
