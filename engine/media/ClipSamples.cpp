#include "engine/media/ClipSamples.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

#include "engine/media/AudioClip.h"
#include "engine/media/VorbisStream.h"

namespace engine {
namespace {

bool IsOgg(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ogg";
}

bool ReadAll(const std::filesystem::path& file, std::vector<unsigned char>& bytes) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    // Sized once: growing as it reads would hold up to twice the file at a time.
    bytes.resize(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    return static_cast<bool>(
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())));
}

// Samples of any format SDL knows, as 16-bit mono at the mix rate.
bool ConvertForMix(const void* data, size_t bytes, SDL_AudioFormat format, int channels, int rate,
                   std::vector<int16_t>& out, std::string& error) {
    // An empty data chunk comes without a buffer at all: a silent clip of no length.
    if (bytes == 0 || !data) {
        out.clear();
        return true;
    }
    SDL_AudioCVT cvt;
    const int built =
        SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, 1, ClipSamples::kRate);
    if (built < 0) {
        error = SDL_GetError();
        return false;
    }
    if (built == 0) {
        out.resize(bytes / sizeof(int16_t));
        if (!out.empty()) std::memcpy(out.data(), data, out.size() * sizeof(int16_t));
        return true;
    }
    // SDL converts in place in a buffer len_mult times the input.
    std::vector<Uint8> work(bytes * static_cast<size_t>(cvt.len_mult));
    std::memcpy(work.data(), data, bytes);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Less than one sample may come out of a byte or two of input: an empty clip.
    out.resize(static_cast<size_t>(cvt.len_cvt) / sizeof(int16_t));
    if (!out.empty()) std::memcpy(out.data(), work.data(), out.size() * sizeof(int16_t));
    return true;
}

bool DecodeVorbis(const std::vector<unsigned char>& bytes, std::vector<int16_t>& out, std::string& error) {
    VorbisStream stream(bytes.data(), bytes.size());
    if (!stream.Open(error)) return false;
    if (stream.rate() != ClipSamples::kRate) {
        std::vector<float> mono(static_cast<size_t>(stream.frames()));
        mono.resize(stream.Read(mono.data(), mono.size()));
        return ConvertForMix(mono.data(), mono.size() * sizeof(float), AUDIO_F32SYS, 1, stream.rate(), out, error);
    }
    // A block at a time straight into the kept samples, never the whole clip in float.
    out.reserve(static_cast<size_t>(stream.frames()));
    std::array<float, 4096> block;
    for (size_t got; (got = stream.Read(block.data(), block.size())) > 0;) {
        // The scale SDL uses both ways, so a 16-bit WAV and its Vorbis copy come out alike.
        for (size_t i = 0; i < got; ++i)
            out.push_back(static_cast<int16_t>(std::clamp(std::lround(block[i] * 32768.f), -32768L, 32767L)));
    }
    return true;
}

uint32_t Le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

void PutLe32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// SDL allocates each chunk at the size its header claims before reading it: a 61-byte file
// claiming 4 GB would take 4 GB. As the header reader does, every size is cut to what
// the file holds.
void BoundChunksByFile(std::vector<unsigned char>& bytes) {
    if (bytes.size() < 12) return;
    const auto held = [&](size_t at) {
        return static_cast<uint32_t>(std::min<size_t>(bytes.size() - at, std::numeric_limits<uint32_t>::max()));
    };
    PutLe32(bytes.data() + 4, std::min(Le32(bytes.data() + 4), held(8)));
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = std::min(Le32(bytes.data() + at + 4), held(at + 8));
        PutLe32(bytes.data() + at + 4, size);
        // Chunk bodies are padded to an even size.
        at += 8 + static_cast<size_t>(size) + (size & 1u);
    }
}

bool DecodeWave(std::vector<unsigned char>& bytes, std::vector<int16_t>& out, std::string& error) {
    BoundChunksByFile(bytes);
    SDL_AudioSpec wave;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &wave, &data, &length)) {
        error = SDL_GetError();
        return false;
    }
    const bool ok = ConvertForMix(data, length, wave.format, wave.channels, wave.freq, out, error);
    SDL_FreeWAV(data);
    return ok;
}

}  // namespace

ClipSamples::ClipSamples(const AudioClip& clip) : file_(clip.file()), streamed_(ShouldStream(clip)) {}

bool ClipSamples::ShouldStream(const AudioClip& clip) {
    return IsOgg(clip.file()) && clip.frequency() == kRate && clip.length() > kStreamSeconds;
}

bool ClipSamples::Load(std::string& error) {
    if (state_ == State::Unread) state_ = Decode(error_) ? State::Loaded : State::Failed;
    if (state_ == State::Failed) error = error_;
    return state_ == State::Loaded;
}

bool ClipSamples::Decode(std::string& error) {
    std::vector<unsigned char> bytes;
    if (!ReadAll(file_, bytes)) {
        error = "cannot read the file";
        return false;
    }
    if (streamed_) {
        // Opened once here so a damaged file says so now, not on the audio thread.
        VorbisStream check(bytes.data(), bytes.size());
        if (!check.Open(error)) return false;
        bytes_ = std::move(bytes);
        return true;
    }
    const bool ogg = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
    return ogg ? DecodeVorbis(bytes, pcm_, error) : DecodeWave(bytes, pcm_, error);
}

}  // namespace engine
