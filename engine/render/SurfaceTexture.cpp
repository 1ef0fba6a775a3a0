/*
 * Makes a picture's RGBA bytes fit its size and works out whether it is wholly opaque.
 */
#include "engine/render/SurfaceTexture.h"

#include <algorithm>

#include "engine/assets/Sprite.h"

namespace engine {

SurfaceTexture::SurfaceTexture(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
    // Missing bytes become 255, surplus ones are cut; negative sizes count as zero.
    rgba_.resize(static_cast<size_t>(std::max(width_, 0)) * std::max(height_, 0) * 4, 255);
    for (size_t i = 3; i < rgba_.size(); i += 4)
        if (rgba_[i] != 255) opaque_ = false;
}

SurfaceTexture::SurfaceTexture(const Sprite& sprite)
    : SurfaceTexture(sprite.width(), sprite.height(), sprite.pixels()) {}

}  // namespace engine
