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
