#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/FontFace.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class FrameRenderer;

// A frame renderer drawing into a surface in memory: no window and no display needed
// (screenshots, tests, benchmarks). It draws with our own rasteriser; SDL's software
// renderer stays available to compare pictures with.
class OffscreenRenderer {
public:
    struct Pixel {
        uint8_t r, g, b, a;
    };
    enum class Backend { Spans, SdlSoftware };

    OffscreenRenderer(int width, int height, FontFace font = {}, Backend backend = Backend::Spans);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // False (with error()) when the surface or renderer could not be made.
    bool ok() const { return frame_ != nullptr; }
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Draws the current world's loaded scenes.
    void Render();
    // The pixel at (x, y) of the last frame, straight RGBA.
    Pixel PixelAt(int x, int y) const;
    // Writes the last frame as a PNG; false (with error()) when it could not.
    bool SavePng(const std::filesystem::path& file);

    // Figures of the last frame.
    size_t triangleCount() const;
    size_t uiDrawCount() const;
    bool backdropReused() const;

    FrameRenderer& frame() { return *frame_; }
    SDL_Surface* surface() const { return surface_; }

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FrameRenderer> frame_;
    std::string error_;
};

}  // namespace engine
