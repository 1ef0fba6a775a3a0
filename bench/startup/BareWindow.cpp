// The floor for start-up: a bare SDL program that opens a window of the game's size,
// shows one frame in software and quits. It prints the moment the frame is on screen on
// the monotonic clock, as the game does, for measure_startup.py to compare. With
// `--frames N` it shows N whole frames, each filled and presented, the floor for a
// window's CPU per frame (measure_window_cpu.py).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    long frames = 1;
    if (argc == 3 && std::strcmp(argv[1], "--frames") == 0) frames = std::max(1L, std::atol(argv[2]));
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, SDL_WINDOW_RESIZABLE);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    SDL_Event e;
    for (long i = 0; i < frames; ++i) {
        while (SDL_PollEvent(&e)) {
        }
        const auto shade = static_cast<Uint8>(18 + i % 8);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, shade, 15, 20));
        SDL_UpdateWindowSurface(window);
        if (i > 0) continue;
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
        std::printf("First frame on screen at %.2f ms (monotonic clock)\n", ms);
        std::fflush(stdout);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
