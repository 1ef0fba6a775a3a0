/*
 * Renders frames into an SDL surface held in memory and reads them back as pixels or a PNG file.
 * The constructor stops at the first thing it cannot make, leaving error_ set and frame_ null, and
 * the drawing and counting methods then do nothing or return zero or false. With a frame but no
 * renderer_, Render writes straight into the surface's memory; otherwise it goes through SDL.
 */
#include "engine/render/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/PathText.h"
#include "engine/render/FrameRenderer.h"

namespace engine {

OffscreenRenderer::OffscreenRenderer(int width, int height, FontFace font, Backend backend)
    : width_(width), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        error_ = std::string("cannot make a ") + std::to_string(width) + "x" + std::to_string(height) +
                 " surface: " + SDL_GetError();
        return;
    }
    if (backend == Backend::Spans) {
        frame_ = std::make_unique<FrameRenderer>(std::move(font));
        return;
    }
    // Draws into surface_, which therefore has to be freed after it.
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error_ = std::string("cannot make a software renderer: ") + SDL_GetError();
        return;
    }
    frame_ = std::make_unique<FrameRenderer>(renderer_, std::move(font));
}

OffscreenRenderer::~OffscreenRenderer() {
    // Textures go before the renderer that owns them.
    frame_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenRenderer::Render() {
    if (!frame_) return;
    if (!renderer_) {
        // SDL's pitch is in bytes and the target's in pixels, four bytes each.
        frame_->Render(PixelTarget{static_cast<uint32_t*>(surface_->pixels), width_, height_, surface_->pitch / 4});
        return;
    }
    frame_->Render(width_, height_);
    SDL_RenderPresent(renderer_);
}

size_t OffscreenRenderer::triangleCount() const { return frame_ ? frame_->triangleCount() : 0; }
size_t OffscreenRenderer::uiDrawCount() const { return frame_ ? frame_->uiDrawCount() : 0; }
bool OffscreenRenderer::backdropReused() const { return frame_ && frame_->backdropReused(); }

// Outside the frame, or without a surface, the result is transparent black.
OffscreenRenderer::Pixel OffscreenRenderer::PixelAt(int x, int y) const {
    Pixel c{0, 0, 0, 0};
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return c;
    SDL_LockSurface(surface_);
    // Stepped in bytes, since the pitch may be more than width * 4.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    SDL_UnlockSurface(surface_);
    SDL_GetRGBA(p, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool OffscreenRenderer::SavePng(const std::filesystem::path& file) {
    if (!surface_) return false;
    // IMG_SavePNG returns 0 on success.
    if (IMG_SavePNG(surface_, PathUtf8(file).c_str()) != 0) {
        error_ = "cannot write " + file.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace engine
