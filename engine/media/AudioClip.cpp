/*
 * Reads the properties of a sound file, not its samples: length, channels, sample rate and sample
 * count. ReadFile looks at the first four bytes, not the extension, and hands the file to
 * ReadVorbis or ReadWave, which open it again and build the clip. A failure at any stage returns
 * null with a reason in error; on success error is left as it was.
 */
#include "engine/media/AudioClip.h"

#include <vorbis/vorbisfile.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace engine {
namespace {

// Builds the value byte by byte, whatever the machine's byte order: 44 AC 00 00 (hex) gives 44100.
// The casts come before the shifts because a top byte of 0x80 or more, shifted as an int, would
// overflow.
uint32_t ReadLe32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

uint16_t ReadLe16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Past this no sound card plays it, and past 2^31 the rate would turn negative.
constexpr uint32_t kMaxRate = 768000;

std::unique_ptr<AudioClip> ReadVorbis(const std::filesystem::path& file, std::string& error) {
    OggVorbis_File vf;
    // Opened here rather than by ov_fopen, which takes only narrow paths on Windows.
#ifdef _WIN32
    FILE* in = _wfopen(file.c_str(), L"rb");
#else
    FILE* in = std::fopen(file.c_str(), "rb");
#endif
    if (!in) {
        error = "cannot open the file";
        return nullptr;
    }
    // On success vorbisfile owns the FILE and closes it in ov_clear.
    if (ov_open_callbacks(in, &vf, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
        // A failed open leaves the FILE with the caller.
        std::fclose(in);
        error = "not an Ogg Vorbis stream";
        return nullptr;
    }
    std::unique_ptr<AudioClip> clip;
    // info points into vf's state, so what is needed from it is copied into the clip before
    // ov_clear; every outcome below runs down to that call.
    const vorbis_info* info = ov_info(&vf, -1);
    const double length = ov_time_total(&vf, -1);
    const ogg_int64_t samples = ov_pcm_total(&vf, -1);
    if (!info || info->channels <= 0 || info->rate <= 0) {
        error = "no audio in the Vorbis stream";
    } else if (info->rate > static_cast<long>(kMaxRate)) {
        error = "a sample rate of " + std::to_string(info->rate) + " Hz, more than the game plays";
    } else if (length < 0 || samples < 0) {
        // OV_EINVAL: the stream is not seekable, so its length is unknown.
        error = "the Vorbis stream has no known length";
    } else {
        clip = std::make_unique<AudioClip>(file, length, info->channels, static_cast<int>(info->rate), samples);
    }
    ov_clear(&vf);
    return clip;
}

std::unique_ptr<AudioClip> ReadWave(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
        std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return nullptr;
    }
    std::error_code ec;
    // If the size can't be read, file_size returns the largest value, and the data chunk's own
    // size is then used as it stands.
    const auto fileSize = static_cast<uint64_t>(std::filesystem::file_size(file, ec));
    int channels = 0;
    uint32_t rate = 0;
    uint16_t blockAlign = 0;
    bool haveFormat = false;
    // Chunks may come in any order; "data" is usually last, so walk them all.
    for (;;) {
        std::array<unsigned char, 8> head{};
        // Fewer than 8 bytes left means the file has ended without a data chunk, which becomes the
        // error after the loop.
        if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) break;
        const uint32_t size = ReadLe32(head.data() + 4);
        const uint64_t bodyAt = static_cast<uint64_t>(in.tellg());
        if (std::memcmp(head.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 16> fmt{};
            if (size < fmt.size() || !in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) break;
            const uint16_t tag = ReadLe16(fmt.data());
            // 1 PCM, 3 IEEE float, 0xFFFE extensible (whose sub-format SDL sorts out).
            if (tag != 1 && tag != 3 && tag != 0xFFFE) {
                error = "a compressed WAVE format the game cannot play";
                return nullptr;
            }
            channels = ReadLe16(fmt.data() + 2);
            rate = ReadLe32(fmt.data() + 4);
            blockAlign = ReadLe16(fmt.data() + 12);
            haveFormat = true;
        } else if (std::memcmp(head.data(), "data", 4) == 0) {
            // The format must have been seen before the data, as the rate and the bytes per frame
            // are needed here; the zero checks also guard the divisions below.
            if (!haveFormat || channels <= 0 || rate == 0 || blockAlign == 0) {
                error = "the WAVE data comes without a usable format chunk";
                return nullptr;
            }
            if (rate > kMaxRate) {
                error = "a sample rate of " + std::to_string(rate) + " Hz, more than the game plays";
                return nullptr;
            }
            // Streamed writers leave the size at its maximum; the file says how much is there.
            const uint64_t present = fileSize > bodyAt ? fileSize - bodyAt : 0;
            const uint64_t bytes = size < present ? size : present;
            // A frame holds one sample for each channel, and a partial one at the end is dropped.
            // 176402 bytes at a blockAlign of 4 make 44100 frames, or 1 second at 44100 Hz.
            const auto frames = static_cast<int64_t>(bytes / blockAlign);
            return std::make_unique<AudioClip>(file, static_cast<double>(frames) / rate, channels,
                                               static_cast<int>(rate), frames);
        }
        // Chunk bodies are padded to an even size.
        in.seekg(static_cast<std::streamoff>(bodyAt + size + (size & 1u)));
        if (!in) break;
    }
    error = "no WAVE data chunk";
    return nullptr;
}

}  // namespace

AudioClip::AudioClip(std::filesystem::path file, double length, int channels, int frequency, int64_t samples)
    : file_(std::move(file)), length_(length), channels_(channels), frequency_(frequency), samples_(samples) {}

std::unique_ptr<AudioClip> AudioClip::ReadFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::array<char, 4> magic{};
    if (!in.read(magic.data(), magic.size())) {
        error = "too short to be a sound file";
        return nullptr;
    }
    in.close();
    if (std::memcmp(magic.data(), "OggS", 4) == 0) return ReadVorbis(file, error);
    if (std::memcmp(magic.data(), "RIFF", 4) == 0) return ReadWave(file, error);
    error = "neither Ogg Vorbis nor WAVE";
    return nullptr;
}

}  // namespace engine
