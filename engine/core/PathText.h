#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A path as the UTF-8 text SDL and its libraries take on every platform (on Windows
// path::string() would give the ANSI code page and lose other characters).
inline std::string PathUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The reverse: UTF-8 text (a command-line argument) as a path, on Windows too.
inline std::filesystem::path PathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace engine
