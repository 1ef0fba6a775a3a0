// Draws the game's SVG icon as a square PNG of one size, for the desktop's icon theme.
//     last-sip-icon ICON.svg SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ICON.svg SIZE OUT.png\n", argv[0]);
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size <= 0) {
        std::fprintf(stderr, "%s: not a size\n", argv[2]);
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* picture = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in) SDL_RWclose(in);
    if (!picture || IMG_SavePNG(picture, argv[3]) != 0) {
        std::fprintf(stderr, "%s -> %s: %s\n", argv[1], argv[3], SDL_GetError());
        if (picture) SDL_FreeSurface(picture);
        return 1;
    }
    SDL_FreeSurface(picture);
    return 0;
}
