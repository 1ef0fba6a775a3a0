#include "engine/render/FontFace.h"

#include <SDL_ttf.h>
#if LASTSIP_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <cstdlib>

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
    const auto shipped = assetsRoot / kShippedFile;
    // SDL takes UTF-8 file names everywhere; path::string() is the ANSI code page on Windows.
    if (std::filesystem::is_regular_file(shipped, ec)) return FontFace{PathUtf8(shipped), 0};
    auto face = System();
#if LASTSIP_HAS_FONTCONFIG
    if (!face && error)
        *error = "No font was found: " + shipped.string() +
                 " is missing and fontconfig offers none with Chinese glyphs. Reinstall the game, "
                 "install one with 'sudo apt-get install fonts-wqy-microhei', or pass --font FILE";
#else
    if (!face && error)
        *error = "No font was found: " + shipped.string() + " is missing. Reinstall the game or pass --font FILE";
#endif
    return face;
}

}  // namespace engine
