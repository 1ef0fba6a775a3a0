#include "engine/platform/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"

namespace engine {
namespace {

SDL_Window* attached = nullptr;
bool presented = false;
double cssWidth = 1, cssHeight = 1;

void ShowAtCssSize() { emscripten_set_element_css_size("#canvas", cssWidth, cssHeight); }

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
    if (!attached) return EM_FALSE;
    int w = 0, h = 0;
    BrowserPage::FitSize(w, h);
    SDL_SetWindowSize(attached, w, h);
    ShowAtCssSize();
    return EM_FALSE;
}

// Runs inside the page's own event handler, before the frame that would poll it.
int WatchPage(void*, SDL_Event* e) {
    if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_HIDDEN) Application::NotifyPause(true);
    if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_SHOWN) Application::NotifyPause(false);
    // The page is going away: save what there is (the game saves when paused).
    if (e->type == SDL_APP_TERMINATING) Application::NotifyPause(true);
    return 1;
}

}  // namespace

void BrowserPage::FitSize(int& width, int& height) {
    const double pageW = EM_ASM_DOUBLE({ return window.innerWidth; });
    const double pageH = EM_ASM_DOUBLE({ return window.innerHeight; });
    const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
    cssWidth = std::max(1.0, std::floor(pageW > pageH ? pageH * 9.0 / 16.0 : pageW));
    cssHeight = std::max(1.0, std::floor(pageH));
    width = static_cast<int>(std::lround(cssWidth * ratio));
    height = static_cast<int>(std::lround(cssHeight * ratio));
}

void BrowserPage::Attach(SDL_Window* window) {
    attached = window;
    ShowAtCssSize();
    Application::SetAnnounceBackend(Announce);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnResize);
    SDL_AddEventWatch(WatchPage, nullptr);
}

void BrowserPage::Detach() {
    if (!attached) return;
    attached = nullptr;
    Application::SetAnnounceBackend(nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    SDL_DelEventWatch(WatchPage, nullptr);
}

void BrowserPage::PresentPixels(uint32_t* pixels, int width, int height) {
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    // ARGB words are B, G, R, A bytes; the canvas takes R, G, B, A, opaque.
    for (size_t i = 0; i < n; ++i) {
        const uint32_t p = pixels[i];
        pixels[i] = 0xff000000u | (p & 0x0000ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
    }
    // Loose comparisons: clang-format splits JavaScript's '!==' inside the macro.
    EM_ASM(
        {
            var canvas = Module['canvas'];
            var state = Module.lastSipCanvas || (Module.lastSipCanvas = {});
            if (state.canvas != canvas) {
                state.ctx = canvas.getContext('2d', {alpha : false});
                state.canvas = canvas;
                state.image = null;
            }
            if (canvas.width != $1 || canvas.height != $2) {
                canvas.width = $1;
                canvas.height = $2;
            }
            // An image over the frame's own memory, so nothing is copied on this side; made
            // again when the memory grows (its buffer changes) or the frame moves.
            if (!state.image || state.buffer != HEAPU8.buffer || state.ptr != $0 || state.image.width != $1 ||
                state.image.height != $2) {
                state.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, $0, $1 * $2 * 4), $1, $2);
                state.buffer = HEAPU8.buffer;
                state.ptr = $0;
            }
            state.ctx.putImageData(state.image, 0, 0);
        },
        pixels, width, height);
}

void BrowserPage::FramePresented() {
    EM_ASM({ Module.framesShown = (Module.framesShown || 0) + 1; });
    if (presented) return;
    presented = true;
    EM_ASM({
        if (Module.onFirstFrame) Module.onFirstFrame();
    });
}

void BrowserPage::Announce(const std::string& text) {
    EM_ASM(
        {
            if (Module.announce) Module.announce(UTF8ToString($0));
        },
        text.c_str());
}

void BrowserPage::GameEnded() {
    EM_ASM({
        if (Module.onGameEnded) Module.onGameEnded();
    });
}

}  // namespace engine

#endif
