// A font file the game is given (--font, or a damaged shipped one): it is taken only when
// SDL_ttf opens it, and a taken one measures and draws a line of the game's text.
#include <SDL_ttf.h>

#include "FuzzInput.h"
#include "engine/render/FontFace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::WriteScratch("font.ttf", data, size);
    std::string error;
    const auto face = engine::FontFace::Find(file.string(), {}, &error);
    if (!face) {
        fuzz::Require(error.find("--font") != std::string::npos, "a refusal does not name --font");
        return 0;
    }
    TTF_Font* font = TTF_OpenFontIndex(face->file.c_str(), 24, face->index);
    fuzz::Require(font != nullptr, "a font taken does not open");
    int w = 0, h = 0;
    // A line of a mutated font may measure kilometres: drawing that would only test memory.
    if (TTF_SizeUTF8(font, "最后一口 Last Sip", &w, &h) == 0 && w <= 4096 && h <= 1024)
        if (SDL_Surface* line = TTF_RenderUTF8_Blended(font, "最后一口 Last Sip", SDL_Color{255, 255, 255, 255}))
            SDL_FreeSurface(line);
    TTF_CloseFont(font);
    return 0;
}
