/*
 * Keeps its own UTF-8 copies of the arguments and a main()-style pointer array into them, falling
 * back to the given argv when nothing was read from Windows.
 */
#include "engine/platform/Utf8Args.h"

#ifdef _WIN32
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>
#endif

namespace engine {

Utf8Args::Utf8Args(int argc, char** argv) {
#ifdef _WIN32
    int count = 0;
    if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i) {
            // The length includes the terminating null: "é" gives 3 for two bytes of text.
            const int n = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
            std::string text(n > 0 ? static_cast<size_t>(n - 1) : 0, '\0');
            if (n > 1) WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, text.data(), n, nullptr, nullptr);
            text_.push_back(std::move(text));
        }
        LocalFree(wide);
    }
#endif
    if (text_.empty())
        for (int i = 0; i < argc; ++i) text_.emplace_back(argv[i]);
    // Taken only once text_ is full, since growing it can move the characters.
    for (auto& t : text_) pointers_.push_back(t.data());
    pointers_.push_back(nullptr);
}

}  // namespace engine
