#include "engine/render/FontFace.h"

#include <SDL_ttf.h>
#if LASTSIP_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/PathText.h"

namespace engine {
namespace {

#if LASTSIP_HAS_FONTCONFIG
std::optional<FontFace> AskFontconfig() {
    if (!FcInit()) return std::nullopt;
    // Fontconfig keeps its configuration until told to let go.
    std::atexit(FcFini);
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
    return face;
}
#else
// Builds without fontconfig (the browser, Windows) have only the font they ship.
std::optional<FontFace> AskFontconfig() { return std::nullopt; }
#endif

// Whether SDL_ttf opens the face; why not in `why`. Any other file runs the game with
// no text at all.
bool Opens(const std::string& file, int index, std::string& why) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        why = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return false;
    }
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), 16, index);
    if (!font) {
        why = TTF_GetError();
        return false;
    }
    TTF_CloseFont(font);
    return true;
}

}  // namespace

std::optional<FontFace> FontFace::System() {
    static const std::optional<FontFace> face = AskFontconfig();
    return face;
}

std::optional<FontFace> FontFace::Find(const std::string& overrideFile, const std::filesystem::path& assetsRoot,
                                       std::string* error) {
    std::error_code ec;
    if (!overrideFile.empty()) {
        if (!std::filesystem::is_regular_file(PathFromUtf8(overrideFile), ec)) {
            if (error) *error = "--font " + overrideFile + ": no such font file";
            return std::nullopt;
        }
        std::string why;
        if (!Opens(overrideFile, 0, why)) {
            if (error) *error = "--font " + overrideFile + ": not a font file (" + why + ")";
            return std::nullopt;
        }
        return FontFace{overrideFile, 0};
    }
    const auto shipped = assetsRoot / kShippedFile;
    // SDL takes UTF-8 file names everywhere; path::string() is the ANSI code page on Windows.
    const std::string shippedName = PathUtf8(shipped);
    std::string state = "is missing";
    if (std::filesystem::is_regular_file(shipped, ec)) {
        std::string why;
        if (Opens(shippedName, 0, why)) return FontFace{shippedName, 0};
        // A damaged file is one to fall back from, as a missing one is.
        state = "is damaged (" + why + ")";
    }
    auto face = System();
    if (face && state != "is missing")
        Log::Warningf("Font: {} {}; the texts are drawn with the system's {}", shippedName, state, face->file);
#if LASTSIP_HAS_FONTCONFIG
    if (!face && error)
        *error = "No font was found: " + shipped.string() + " " + state +
                 " and fontconfig offers none with Chinese glyphs. Reinstall the game, "
                 "install one with 'sudo apt-get install fonts-wqy-microhei', or pass --font FILE";
#else
    if (!face && error)
        *error = "No font was found: " + shipped.string() + " " + state + ". Reinstall the game or pass --font FILE";
#endif
    return face;
}

}  // namespace engine
