#include "engine/render/FontFace.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>

namespace engine {

std::optional<FontFace> FontFace::Find(const std::string& overrideFile, std::string* error) {
    if (!overrideFile.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(overrideFile, ec)) {
            if (error) *error = "--font " + overrideFile + ": no such font file";
            return std::nullopt;
        }
        // Any other file would run the game with no text at all.
        if (!TTF_WasInit() && TTF_Init() != 0) {
            if (error) *error = std::string("--font: cannot start SDL_ttf: ") + TTF_GetError();
            return std::nullopt;
        }
        TTF_Font* font = TTF_OpenFontIndex(overrideFile.c_str(), 16, 0);
        if (!font) {
            if (error) *error = "--font " + overrideFile + ": not a font file (" + TTF_GetError() + ")";
            return std::nullopt;
        }
        TTF_CloseFont(font);
        return FontFace{overrideFile, 0};
    }
    const char* missing =
        "No font with Chinese glyphs was found. Install one with 'sudo apt-get install fonts-wqy-microhei', "
        "or pass --font FILE";
    static const bool ready = [] {
        if (!FcInit()) return false;
        // Fontconfig keeps its configuration until told to let go.
        std::atexit(FcFini);
        return true;
    }();
    if (!ready) {
        if (error) *error = missing;
        return std::nullopt;
    }
    // ':lang=zh' picks a Latin font on this stack; zh-cn finds WenQuanYi.
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh-cn"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::optional<FontFace> face;
    if (match) {
        FcChar8* file = nullptr;
        int index = 0;
        FcCharSet* chars = nullptr;
        // Fontconfig always answers something; only a face that has Chinese glyphs will do.
        const bool hasChinese = FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
                                FcCharSetHasChar(chars, 0x4E2D) && FcCharSetHasChar(chars, 0x6C34);
        if (hasChinese && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            face = FontFace{reinterpret_cast<const char*>(file), index};
        }
        FcPatternDestroy(match);
    }
    if (!face && error) *error = missing;
    return face;
}

}  // namespace engine
