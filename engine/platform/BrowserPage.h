#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The web page around the game's window (used only by the browser build). The window
// fills the page in portrait and is a 9:16 column in a landscape page, follows the page's
// resizes, and draws at the device's pixels: SDL's browser framebuffer has only the
// window's size, so the window is sized in device pixels and the canvas shown at the CSS
// size. The game hears of the page being hidden or closed at once, since a hidden page
// runs no frames in which the window loop could tell it.
class BrowserPage {
public:
    // The window's size in device pixels for the page as it is now.
    static void FitSize(int& width, int& height);
    static void Attach(SDL_Window* window);
    static void Detach();
    // Tell the page (web/index.html): a frame is on the canvas (counted in
    // Module.framesShown); the game is over.
    static void FramePresented();
    // Puts the parts `changed` of a frame of ARGB pixels (as our rasteriser draws them) on
    // the canvas: turned into the canvas's byte order in a copy kept for the page (the
    // frame itself stays as drawn, for the next frame to draw only what changed), and
    // only those parts handed over. SDL's own path copies the frame twice more (a blit to
    // its surface's order, then a JavaScript loop), a third of a frame's time at device pixels.
    static void PresentPixels(const uint32_t* pixels, int width, int height, const std::vector<SDL_Rect>& changed);
    static void GameEnded();
    // Puts a message in the page's live region (Module.announce), for screen readers.
    static void Announce(const std::string& text);
};

}  // namespace engine
