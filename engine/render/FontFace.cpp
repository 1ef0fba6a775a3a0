#include "engine/render/FontFace.h"

#if LASTSIP_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <cstdlib>
#include <filesystem>

#include "engine/core/PathText.h"

namespace engine {

std::optional<FontFace> FontFace::Find(const std::string& overrideFile, std::string* error) {
    if (!overrideFile.empty()) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(PathFromUtf8(overrideFile), ec)) return FontFace{overrideFile, 0};
        if (error) *error = "--font " + overrideFile + ": no such font file";
        return std::nullopt;
    }
#if LASTSIP_HAS_FONTCONFIG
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
#else
#ifdef _WIN32
    // Windows' own Chinese faces, in the order they look best.
    if (const wchar_t* windows = _wgetenv(L"WINDIR")) {
        for (const char* name : {"msyh.ttc", "msyh.ttf", "simhei.ttf", "simsun.ttc"}) {
            const auto file = std::filesystem::path(windows) / "Fonts" / name;
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec)) return FontFace{PathUtf8(file), 0};
        }
    }
#endif
    if (error) *error = "No font with Chinese glyphs was found: pass --font FILE";
    return std::nullopt;
#endif
}

}  // namespace engine
