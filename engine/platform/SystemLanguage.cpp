/*
 * Asks the platform for the user's language and passes the tag on as it was given, without
 * unifying its form. The Chinese test therefore looks only at the language code and the character
 * after it, which works for POSIX, Windows and browser spellings alike.
 */
#include "engine/platform/SystemLanguage.h"

#include <cctype>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(char*, NavigatorLanguage, (), {
    const tag = (typeof navigator !== "undefined" && navigator.language) ? navigator.language : "";
    const size = lengthBytesUTF8(tag) + 1;
    const out = _malloc(size);
    stringToUTF8(tag, out, size);
    return out;
});
// clang-format on
#endif

std::string SystemLanguage::FromEnvironment(const std::function<const char*(const char*)>& getenv) {
    // An empty variable is skipped: with LC_ALL="" and LANG="zh_CN.UTF-8" the result is
    // "zh_CN.UTF-8".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = getenv(name); v && *v) return v;
    return {};
}

std::string SystemLanguage::Preferred() {
#if defined(__EMSCRIPTEN__)
    char* tag = NavigatorLanguage();
    std::string out = tag ? tag : "";
    // The script side allocated this text with malloc, so it is freed here once copied.
    std::free(tag);
    return out;
#elif defined(_WIN32)
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0) <= 0)
        return {};
    // Locale names are plain ASCII ("zh-CN").
    std::string out;
    for (const wchar_t* c = name; *c; ++c) out.push_back(static_cast<char>(*c));
    return out;
#else
    return FromEnvironment([](const char* name) { return std::getenv(name); });
#endif
}

bool SystemLanguage::IsChinese(const std::string& tag) {
    // The length test guards both reads, and the casts matter because tolower is undefined for
    // negative char values.
    if (tag.size() < 2 || std::tolower(static_cast<unsigned char>(tag[0])) != 'z' ||
        std::tolower(static_cast<unsigned char>(tag[1])) != 'h')
        return false;
    // The separator keeps longer codes such as "zha" from matching.
    return tag.size() == 2 || tag[2] == '_' || tag[2] == '-' || tag[2] == '.' || tag[2] == '@';
}

}  // namespace engine
