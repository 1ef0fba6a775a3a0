#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/Media.h"
#include "support/TempDir.h"

namespace mediatest {

constexpr double kFrame = 1.0 / 60.0;

inline std::filesystem::path RepoAssets() { return LASTSIP_ASSETS_DIR; }
// From the build, not __FILE__: a compiler cache may hand out paths relative to the build.
inline std::filesystem::path TestData() { return std::filesystem::path(LASTSIP_TESTS_DIR) / "engine/media/data"; }

using TempDir = ::TempDir;

struct WavFormat {
    int channels = 1;
    int rate = 8000;
    int bits = 16;
    int formatTag = 1;  // 1 PCM, 3 float
    int64_t frames = 2400;
    bool extraChunkFirst = false;  // a LIST chunk of odd size before "fmt "
    bool streamedSize = false;     // data size left at 0xFFFFFFFF
};

inline void Put16(std::string& s, uint32_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
inline void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// A RIFF WAVE file of a quiet square wave, written by hand so each header field is known.
inline void WriteWav(const std::filesystem::path& file, const WavFormat& w) {
    const uint32_t block = static_cast<uint32_t>(w.channels * w.bits / 8);
    const uint32_t dataBytes = static_cast<uint32_t>(w.frames) * block;
    std::string body;
    if (w.extraChunkFirst) {
        body += "LIST";
        Put32(body, 5);
        body += "abcde";
        body.push_back('\0');  // pad byte of an odd-sized chunk
    }
    body += "fmt ";
    Put32(body, 16);
    Put16(body, static_cast<uint32_t>(w.formatTag));
    Put16(body, static_cast<uint32_t>(w.channels));
    Put32(body, static_cast<uint32_t>(w.rate));
    Put32(body, static_cast<uint32_t>(w.rate) * block);
    Put16(body, block);
    Put16(body, static_cast<uint32_t>(w.bits));
    body += "data";
    Put32(body, w.streamedSize ? 0xFFFFFFFFu : dataBytes);
    std::string samples(dataBytes, '\0');
    for (uint32_t i = 0; i + block <= dataBytes; i += block)
        samples[i + block - 1] = static_cast<char>(((i / block) / 20) % 2 ? 0x08 : 0xF8);
    body += samples;
    std::string bytes = "RIFF";
    Put32(bytes, static_cast<uint32_t>(4 + body.size()));
    bytes += "WAVE";
    bytes += body;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// A fresh world on the silent backend whose assets root is a temp dir (sounds are written
// there) and whose log lines are captured and kept off stderr.
class MediaWorldTest : public ::testing::Test {
protected:
    MediaWorldTest() {
        engine::Log::SetStderr(false);
        engine::Media::InstallLoaders();
        engine::Media::UseAudio(engine::AudioMode::Silent);
        engine::Media::SetVideoDecoding(false);
        engine::ResourceStore::Of(world).SetRoot(assets.path());
    }
    ~MediaWorldTest() override {
        engine::Media::SetVideoDecoding(true);
        engine::Log::SetStderr(true);
    }

    // Copies a packaged asset (by file name under assets/) into this test's root.
    void UseRepoAsset(const std::string& relative) {
        std::filesystem::create_directories((assets.path() / relative).parent_path());
        std::filesystem::copy_file(RepoAssets() / relative, assets.path() / relative);
    }

    TempDir assets;
    engine::LogCapture log;
    engine::World world;
};

}  // namespace mediatest
