#pragma once
#include <filesystem>
#include <string>

namespace engine {

// A path as the UTF-8 text SDL and its libraries take on every platform (on Windows
// path::string() would give the ANSI code page and lose other characters).
inline std::string PathUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace engine
