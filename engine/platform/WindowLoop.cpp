#include "engine/platform/WindowLoop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/platform/BrowserPage.h"
#endif

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/Media.h"
#include "engine/platform/GpuProbe.h"
#include "engine/platform/StopSignal.h"
#include "engine/platform/WindowPlacement.h"
#include "engine/render/FrameRenderer.h"

namespace engine {
void SoftwareFrame::Present(SDL_Window* window, FrameRenderer& frame) {
#ifdef __EMSCRIPTEN__
    // Straight to the canvas, without SDL's window surface.
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0) return;
    pixels_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    frame.Render(PixelTarget{pixels_.data(), w, h, w});
    // The canvas keeps what it was last given.
    if (frame.drawn() != FrameRenderer::Drawn::Nothing)
        BrowserPage::PresentPixels(pixels_.data(), w, h, frame.changedRects());
    return;
#endif
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return;
    const SDL_PixelFormat* f = surface->format;
    // Drawn in place when the window's pixels are 32-bit with red, green, blue where ours are.
    const bool direct = f->BytesPerPixel == 4 && f->Rshift == 16 && f->Gshift == 8 && f->Bshift == 0;
    if (direct) {
        if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
        frame.Render(PixelTarget{static_cast<uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4});
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    } else {
        if (!staging_ || staging_->w != surface->w || staging_->h != surface->h) {
            SDL_FreeSurface(staging_);
            staging_ = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!staging_) return;
            SDL_SetSurfaceBlendMode(staging_, SDL_BLENDMODE_NONE);
        }
        frame.Render(
            PixelTarget{static_cast<uint32_t*>(staging_->pixels), staging_->w, staging_->h, staging_->pitch / 4});
        for (SDL_Rect r : frame.changedRects()) {
            SDL_Rect to = r;
            SDL_BlitSurface(staging_, &r, surface, &to);
        }
    }
    // Only what changed goes to the screen; a frame the same as the last, not at all.
    const std::vector<SDL_Rect>& changed = frame.changedRects();
    if (frame.drawn() == FrameRenderer::Drawn::Inside)
        SDL_UpdateWindowSurfaceRects(window, changed.data(), static_cast<int>(changed.size()));
    else if (frame.drawn() == FrameRenderer::Drawn::Whole)
        SDL_UpdateWindowSurface(window);
}

SoftwareFrame::~SoftwareFrame() { SDL_FreeSurface(staging_); }

WindowLoop::WindowLoop(World& world, const RunOptions& options, FontFace font)
    : world_(world), options_(options), font_(std::move(font)) {}

WindowLoop::~WindowLoop() { Close(); }

std::string WindowLoop::NoDisplayHelp() const {
    const std::string& p = options_.program;
    return "To run without a window: " + p + " --headless (add --screenshot FILE --at SEC for a picture), " +
           "or start a virtual display: xvfb-run -s '-screen 0 540x960x24' " + p;
}

bool WindowLoop::Open() {
    // Without this SDL makes a GL context just to show the window surface, and memory
    // goes from about 10 MB to over 100 MB.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Touches come as touches; the mouse copies SDL makes of them would click twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Windows: the manifest makes the program DPI-aware; SDL then keeps window sizes in
    // scaled units and gives the drawable the real pixels.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Errorf("Cannot open a window: {}. {}", SDL_GetError(), NoDisplayHelp());
        return false;
    }
    videoOpen_ = true;
    // Controllers are welcome, not needed: a machine without the subsystem plays on.
    controllersOpen_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllersOpen_) Log::Infof("No game controllers: {}", SDL_GetError());
    // With no display SDL falls back to drivers that show nothing, and the game would run
    // unseen; they are fine only when asked for by name (tests use "dummy").
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        Log::Errorf("Cannot open a window: no display was found (SDL offers only its invisible '{}' driver). {}",
                    driver, NoDisplayHelp());
        return false;
    }
#ifdef __EMSCRIPTEN__
    // The page sizes the window.
    const Uint32 flags = 0;
    BrowserPage::FitSize(options_.width, options_.height);
    // A page cannot tell whether its WebGL runs on a GPU, so only an asked-for GPU is taken.
    const bool tryGpu = options_.renderer == RunOptions::Renderer::Gpu;
    const WindowPlacement::Saved place{{static_cast<int>(SDL_WINDOWPOS_CENTERED),
                                        static_cast<int>(SDL_WINDOWPOS_CENTERED), options_.width, options_.height},
                                       false};
#else
    // The drawable gets the screen's own pixels where the system scales windows (sharp
    // text at 200 %); input maps window units to them.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    const bool tryGpu = options_.renderer != RunOptions::Renderer::Software;
    const WindowPlacement::Saved place = FirstPlace();
    if (place.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#endif
    windowed_ = place.box;
    asked_ = place.box;
    window_ = SDL_CreateWindow(options_.title.c_str(), place.box.x, place.box.y, place.box.w, place.box.h, flags);
    if (!window_) {
        Log::Errorf("Cannot open a window: {}. {}", SDL_GetError(), NoDisplayHelp());
        return false;
    }
    // Asked for by name, the GPU path is taken even on a GL that draws with the CPU.
    std::string softwareWhy;
    if (tryGpu && options_.renderer == RunOptions::Renderer::Gpu) {
        renderer_ = GpuProbe::OpenGpuRenderer(window_, true);
    } else if (tryGpu) {
        const GpuProbe::Verdict verdict = GpuProbe::Resolve(GpuProbe::Gather());
        if (verdict.answer == GpuProbe::Answer::Hardware) renderer_ = GpuProbe::OpenGpuRenderer(window_, false);
        if (!renderer_)
            softwareWhy = verdict.answer == GpuProbe::Answer::Hardware ? "no hardware renderer" : verdict.why;
    }
    if (renderer_) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        Log::Infof("Renderer: gpu ({})", info.name ? info.name : "?");
    } else {
        if (options_.renderer == RunOptions::Renderer::Gpu)
            Log::Warning("Renderer: no hardware renderer here; drawing in software instead");
#ifndef __EMSCRIPTEN__
        if (!SDL_GetWindowSurface(window_)) {
            Log::Errorf("Cannot open a window: {}. {}", SDL_GetError(), NoDisplayHelp());
            return false;
        }
#endif
        if (softwareWhy.empty())
            Log::Info("Renderer: software");
        else
            Log::Infof("Renderer: software ({})", softwareWhy);
    }
    Application::SetClipboardBackend([](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
    Application::SetClipboardReader([] {
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        SDL_free(text);
        return out;
    });
#ifdef __EMSCRIPTEN__
    BrowserPage::Attach(window_);
#endif
    frame_ = renderer_ ? std::make_unique<FrameRenderer>(renderer_, font_) : std::make_unique<FrameRenderer>(font_);
    soft_ = std::make_unique<SoftwareFrame>();
    SyncSize();
    inputPhase_.emplace(world_, FramePhase::Input, [this] { HandleEvents(); });
    renderPhase_.emplace(world_, FramePhase::Render, [this] {
        // A minimised window shows nothing; the game keeps its time.
        if (minimised_) return;
        if (renderer_) {
            frame_->Render(input_.outputWidth(), input_.outputHeight());
            SDL_RenderPresent(renderer_);
        } else {
            soft_->Present(window_, *frame_);
        }
#ifdef __EMSCRIPTEN__
        BrowserPage::FramePresented();
#endif
    });
    last_ = std::chrono::steady_clock::now();
    return true;
}

WindowPlacement::Saved WindowLoop::FirstPlace() const {
    std::vector<WindowPlacement::Box> screens;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) screens.push_back({r.x, r.y, r.w, r.h});
    }
    // A size asked for on the command line is taken as it is.
    if (options_.sizeGiven || screens.empty())
        return {{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), options_.width,
                 options_.height},
                false};
    if (auto saved = WindowPlacement::Load())
        if (auto box = WindowPlacement::OnScreen(saved->box, screens)) return {*box, saved->fullscreen};
    return {WindowPlacement::Fit(options_.width, options_.height, screens.front()), false};
}

void WindowLoop::KeepPlace() {
    if (!window_ ||
        (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)))
        return;
    WindowPlacement::Box b;
    SDL_GetWindowPosition(window_, &b.x, &b.y);
    SDL_GetWindowSize(window_, &b.w, &b.h);
    windowed_ = b;
}

void WindowLoop::SettlePlace() {
    if (options_.sizeGiven || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) ||
        asked_.x == static_cast<int>(SDL_WINDOWPOS_CENTERED))
        return;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    // Where a window manager put the window's inside for the place asked: stored places
    // take this off, or the window would creep by its title bar at every start.
    shift_ = {x - asked_.x, y - asked_.y};
    // The title bar must fit on the screen too: centre the whole frame when it does not.
    int top = 0, left = 0, bottom = 0, right = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    SDL_Rect usable{};
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0 || display < 0 ||
        SDL_GetDisplayUsableBounds(display, &usable) != 0)
        return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (y - top >= usable.y && y + h + bottom <= usable.y + usable.h) return;
    const int frameH = top + h + bottom;
    const int ny = usable.y + std::max(0, (usable.h - frameH) / 2) + top;
    SDL_SetWindowPosition(window_, x, ny);
}

void WindowLoop::ToggleFullscreen() {
#ifndef __EMSCRIPTEN__
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!full) KeepPlace();
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warningf("Cannot switch full screen: {}", SDL_GetError());
        return;
    }
    Log::Info(full ? "Window: windowed" : "Window: full screen");
    SyncSize();
#endif
}

void WindowLoop::SyncSize() {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
#ifdef __EMSCRIPTEN__
    } else {
        // The page's frame is the window's size (see SoftwareFrame::Present).
        ow = ww;
        oh = wh;
#else
    } else if (SDL_Surface* s = SDL_GetWindowSurface(window_)) {
        ow = s->w;
        oh = s->h;
#endif
    }
    input_.SetSizes(ww, wh, ow, oh);
}

void WindowLoop::HandleEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The window's pixels may be lost or new: the next frame is drawn and shown whole.
        if (e.type == SDL_WINDOWEVENT && frame_ && e.window.event != SDL_WINDOWEVENT_MOVED &&
            e.window.event != SDL_WINDOWEVENT_ENTER && e.window.event != SDL_WINDOWEVENT_LEAVE &&
            e.window.event != SDL_WINDOWEVENT_FOCUS_GAINED && e.window.event != SDL_WINDOWEVENT_FOCUS_LOST)
            frame_->Invalidate();
        switch (input_.Handle(e)) {
            case InputMapper::Action::Quit:
                Application::Quit();
                break;
            case InputMapper::Action::Pause:
                suspended_ = true;
                Media::Suspend(true);
                Application::NotifyPause(true);
                break;
            case InputMapper::Action::Resume:
                suspended_ = false;
                Media::Suspend(false);
                Application::NotifyPause(false);
                break;
            case InputMapper::Action::Resized:
                SyncSize();
                KeepPlace();
                break;
            case InputMapper::Action::ToggleFullscreen:
                ToggleFullscreen();
                break;
            case InputMapper::Action::None:
                break;
        }
    }
    minimised_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

bool WindowLoop::Frame() {
    using Clock = std::chrono::steady_clock;
    if (options_.frames >= 0 && frameCount_ >= options_.frames) return false;
    const auto frameStart = Clock::now();
    // Minimised or out of focus: the game clock and the sound hold still until it is back.
    world_.Step(suspended_ ? 0.0 : options_.maxSpeed ? 1.0 / 60.0 : delta_ * options_.speed);
#ifndef __EMSCRIPTEN__
    // By now the window manager has framed the window.
    if (frameCount_ == kSettleFrames) SettlePlace();
#endif
    // On the clock a start-up measurement reads from outside (bench/startup).
    if (frameCount_++ == 0) {
        Log::Infof("First frame on screen at {:.2f} ms (monotonic clock)",
                   std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count());
        // Only now: probing for a sound device can take longer than everything before.
        Media::OpenAudioDevice(true);
    }
    Media::Update();
    if (world_.quitRequested || StopSignal::raised()) return false;
#ifndef __EMSCRIPTEN__
    // The browser calls us once per animation frame; everywhere else we pace ourselves.
    if (!options_.maxSpeed) {
        const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
        StopSignal::SleepUntil(frameStart +
                               std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
    }
#else
    (void)frameStart;
#endif
    const auto now = Clock::now();
    // A long stall (a dragged window, a breakpoint, a hidden tab) must not fling the game ahead.
    delta_ = std::min(std::chrono::duration<double>(now - last_).count(), 0.1);
    last_ = now;
    return true;
}

void WindowLoop::Close() {
#ifdef __EMSCRIPTEN__
    BrowserPage::Detach();
#else
    // Where the player left the window, for the next start (a size given on the command
    // line is for that run only).
    if (window_ && !options_.sizeGiven && World::HasCurrent()) {
        KeepPlace();
        WindowPlacement::Box box = windowed_;
        box.x -= shift_.x;
        box.y -= shift_.y;
        WindowPlacement::Store({box, (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0});
    }
#endif
    inputPhase_.reset();
    renderPhase_.reset();
    frame_.reset();
    soft_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    Application::SetClipboardBackend(nullptr);
    Application::SetClipboardReader(nullptr);
    input_.CloseControllers();
    if (controllersOpen_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    controllersOpen_ = false;
    if (videoOpen_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoOpen_ = false;
}

int WindowLoop::Run() {
#ifdef __EMSCRIPTEN__
    // The page's main loop outlives this call's stack frame, so the loop lives on the heap
    // until the game ends; then the page is told.
    auto* loop = new WindowLoop(world_, options_, font_);
    if (!loop->Open()) {
        delete loop;
        return 1;
    }
    emscripten_set_main_loop_arg(
        [](void* arg) {
            auto* self = static_cast<WindowLoop*>(arg);
            if (self->Frame()) return;
            emscripten_cancel_main_loop();
            Application::NotifyQuit();
            delete self;
            BrowserPage::GameEnded();
        },
        loop, 0, true);
    return 0;  // not reached: the browser owns the loop from here
#else
    if (!Open()) return 1;
    while (Frame()) {
    }
    Close();
    return 0;
#endif
}

}  // namespace engine
