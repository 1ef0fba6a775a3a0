#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// A clip's sound as the mix wants it, mono at the mix rate. Short clips are decoded
// whole once (16-bit: half the memory of float, and the clips are 16-bit quality from
// the start); long Vorbis clips keep only their compressed bytes and are decoded as they
// play (ClipReader), since 40 s of music decoded would be 3.5 MB. Nothing is read until
// Load, so a sound that never reaches a device costs nothing.
class ClipSamples {
public:
    static constexpr int kRate = 44100;
    // Compressed clips longer than this stream.
    static constexpr double kStreamSeconds = 8.0;

    explicit ClipSamples(const AudioClip& clip);
    ClipSamples(const ClipSamples&) = delete;
    ClipSamples& operator=(const ClipSamples&) = delete;

    // Whether the clip plays from its compressed bytes: Ogg Vorbis at the mix rate,
    // longer than kStreamSeconds. WAV files are samples already and gain nothing.
    static bool ShouldStream(const AudioClip& clip);

    // Decodes the clip, or reads its bytes to stream. Once; a later call reports the
    // first one's outcome. False, with why in `error`, when the file cannot be played.
    bool Load(std::string& error);
    bool loaded() const { return state_ == State::Loaded; }
    bool streamed() const { return streamed_; }
    const std::filesystem::path& file() const { return file_; }

    // Decoded: the whole clip. Empty when it streams.
    const std::vector<int16_t>& pcm() const { return pcm_; }
    // Streamed: the Ogg file as it is on disk.
    const std::vector<unsigned char>& bytes() const { return bytes_; }

private:
    enum class State { Unread, Loaded, Failed };
    bool Decode(std::string& error);

    std::filesystem::path file_;
    bool streamed_;
    State state_ = State::Unread;
    std::string error_;
    std::vector<int16_t> pcm_;
    std::vector<unsigned char> bytes_;
};

}  // namespace engine
