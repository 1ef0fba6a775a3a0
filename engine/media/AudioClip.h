#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

// A sound or a music track on disk (.ogg Vorbis or .wav). Loading reads only what the
// file says about itself; the audio backend decodes the samples the first time the clip
// plays, so headless runs never decode at all.
class AudioClip : public Asset {
public:
    AudioClip(std::filesystem::path file, double length, int channels, int frequency, int64_t samples);
    std::string_view TypeName() const override { return "AudioClip"; }

    // Reads the header of an Ogg Vorbis or RIFF WAVE file; nullptr (and why in `error`)
    // when the file is neither or is damaged.
    static std::unique_ptr<AudioClip> ReadFile(const std::filesystem::path& file, std::string& error);

    const std::filesystem::path& file() const { return file_; }
    // Seconds.
    double length() const { return length_; }
    int channels() const { return channels_; }
    // Sample frames per second.
    int frequency() const { return frequency_; }
    // Sample frames in the whole clip.
    int64_t samples() const { return samples_; }

    // The backend's decoded data, made on first play and released with the clip.
    std::shared_ptr<void> playable;

private:
    std::filesystem::path file_;
    double length_;
    int channels_;
    int frequency_;
    int64_t samples_;
};

}  // namespace engine
