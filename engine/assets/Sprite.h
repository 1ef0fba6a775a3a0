#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// A picture as straight RGBA8 pixels, top row first. Renderers keep their own texture of
// it in `cache`.
class Sprite : public Asset {
public:
    Sprite(int width, int height, std::vector<uint8_t> rgba)
        : width_(width), height_(height), pixels_(std::move(rgba)) {}
    std::string_view TypeName() const override { return "Sprite"; }

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    // Opaque per-renderer data (a texture), released with the sprite.
    std::shared_ptr<void> cache;

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
