#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

// A Theora video on disk (.ogv). Loading parses the stream's headers and reads it to the
// end for its frame count; VideoPlayer decodes the frames.
class VideoClip : public Asset {
public:
    VideoClip(std::filesystem::path file, int width, int height, double fps, int64_t frameCount);
    std::string_view TypeName() const override { return "VideoClip"; }

    // nullptr, with the reason in `error`, when the file holds no playable Theora stream.
    static std::unique_ptr<VideoClip> ReadFile(const std::filesystem::path& file, std::string& error);

    const std::filesystem::path& file() const { return file_; }
    // The displayed picture (the coded frame is cropped to it).
    int width() const { return width_; }
    int height() const { return height_; }
    double frameRate() const { return fps_; }
    int64_t frameCount() const { return frameCount_; }
    // Seconds: the last frame is shown for a whole frame time.
    double length() const { return fps_ > 0.0 ? static_cast<double>(frameCount_) / fps_ : 0.0; }

private:
    std::filesystem::path file_;
    int width_;
    int height_;
    double fps_;
    int64_t frameCount_;
};

}  // namespace engine
