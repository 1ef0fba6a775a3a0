#include "engine/render/SurfaceTexture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/PathText.h"

namespace engine {

SurfaceTexture::SurfaceTexture(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
    rgba_.resize(static_cast<size_t>(std::max(width_, 0)) * std::max(height_, 0) * 4, 255);
    for (size_t i = 3; i < rgba_.size(); i += 4)
        if (rgba_[i] != 255) opaque_ = false;
}

std::shared_ptr<SurfaceTexture> SurfaceTexture::Load(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(PathUtf8(file).c_str());
    if (!loaded) {
        Log::Errorf("SurfaceTexture: cannot decode {}: {}", file.string(), IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    std::vector<uint8_t> bytes(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(bytes.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    auto out = std::make_shared<SurfaceTexture>(rgba->w, rgba->h, std::move(bytes));
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace engine
