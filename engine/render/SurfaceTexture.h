#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Sprite;

// A picture a material lays over its mesh along the mesh's uvs, each texel multiplied by
// the lit colour: straight RGBA, top row first. Both renderers draw from these bytes, so
// the software and GPU pictures match.
class SurfaceTexture {
public:
    SurfaceTexture(int width, int height, std::vector<uint8_t> rgba);
    // The picture of a sprite from the resource store (its RGBA bytes copied).
    explicit SurfaceTexture(const Sprite& sprite);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& rgba() const { return rgba_; }
    // Every texel is opaque, so an opaque colour over it needs no blending.
    bool opaque() const { return opaque_; }

private:
    int width_;
    int height_;
    std::vector<uint8_t> rgba_;
    bool opaque_ = true;
};

}  // namespace engine
