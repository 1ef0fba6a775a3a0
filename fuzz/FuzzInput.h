#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"

// What every target shares: the input as text, a scratch file for parsers that read
// files, and a check that stops the run as a crash would.
namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A directory of this process's own, made once; removed by the OS's temporary cleaning.
inline const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        engine::Log::SetStderr(false);
        auto d = std::filesystem::temp_directory_path() / ("last-sip-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

inline std::filesystem::path WriteScratch(const std::string& name, const uint8_t* data, size_t size) {
    const auto file = ScratchDir() / name;
    FILE* f = std::fopen(file.c_str(), "wb");
    if (f) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return file;
}

// A property that must hold for every input: a breach is reported as a crash.
inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

}  // namespace fuzz
