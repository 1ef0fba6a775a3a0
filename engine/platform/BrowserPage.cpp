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
    // The window is sized in device pixels, then the element gets its CSS size, so the picture
    // stays sharp without growing on the page.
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
    // SDL ignores what an event watch returns, so the event still reaches the queue.
    return 1;
}

}  // namespace

void BrowserPage::FitSize(int& width, int& height) {
    const double pageW = EM_ASM_DOUBLE({ return window.innerWidth; });
    const double pageH = EM_ASM_DOUBLE({ return window.innerHeight; });
    const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
    // A landscape page gets a 9:16 column: 1600x900 gives 506x900 CSS pixels, or 1012x1800 device
    // pixels at ratio 2. A portrait page is filled.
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

void BrowserPage::PresentPixels(const uint32_t* pixels, int width, int height, const std::vector<SDL_Rect>& changed) {
    static std::vector<uint32_t> page;
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (page.size() != n) page.assign(n, 0xff000000u);
    uint32_t* out = page.data();
    // ARGB words are B, G, R, A bytes; the canvas takes R, G, B, A, opaque.
    const SDL_Rect whole{0, 0, width, height};
    for (const SDL_Rect& c : changed) {
        SDL_Rect r;
        if (!SDL_IntersectRect(&c, &whole, &r)) continue;
        for (int y = r.y; y < r.y + r.h; ++y) {
            const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width);
            for (int x = r.x; x < r.x + r.w; ++x) {
                const uint32_t p = pixels[row + x];
                out[row + x] = 0xff000000u | (p & 0x0000ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
            }
        }
        // Loose comparisons: clang-format splits JavaScript's '!==' inside the macro.
        EM_ASM(
            {
                var canvas = Module['canvas'];
                var state = Module.lastSipCanvas || (Module.lastSipCanvas = {});
                // A new or resized canvas is blank: it takes the whole copy.
                var whole = false;
                if (state.canvas != canvas) {
                    state.ctx = canvas.getContext('2d', {alpha : false});
                    state.canvas = canvas;
                    state.image = null;
                    whole = true;
                }
                if (canvas.width != $1 || canvas.height != $2) {
                    canvas.width = $1;
                    canvas.height = $2;
                    whole = true;
                }
                // An image over the page's copy, so nothing is copied on this side; made
                // again when the memory grows (its buffer changes) or the copy moves.
                if (!state.image || state.buffer != HEAPU8.buffer || state.ptr != $0 || state.image.width != $1 ||
                    state.image.height != $2) {
                    state.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, $0, $1 * $2 * 4), $1, $2);
                    state.buffer = HEAPU8.buffer;
                    state.ptr = $0;
                }
                // Otherwise only the part that changed goes to the canvas.
                if (whole)
                    state.ctx.putImageData(state.image, 0, 0);
                else
                    state.ctx.putImageData(state.image, 0, 0, $3, $4, $5, $6);
            },
            out, width, height, r.x, r.y, r.w, r.h);
    }
}

void BrowserPage::FramePresented() {
    EM_ASM({ Module.framesShown = (Module.framesShown || 0) + 1; });
    // Never reset, so onFirstFrame is called at most once, even after a new Attach.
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
