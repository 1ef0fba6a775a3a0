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
    // For pictures that change (a video frame): write the pixels, then MarkChanged so
    // renderers upload them again.
    std::vector<uint8_t>& mutablePixels() { return pixels_; }
    void MarkChanged() { ++version_; }
    uint64_t version() const { return version_; }

    // Opaque per-renderer data (a texture), released with the sprite.
    std::shared_ptr<void> cache;

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 0;
};

}  // namespace engine
