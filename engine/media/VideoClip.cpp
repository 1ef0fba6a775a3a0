/*
 * Opens a Theora file just long enough to measure it: the decoder is a local that goes on return,
 * so a clip keeps only its path and numbers.
 */
#include "engine/media/VideoClip.h"

#include "engine/media/TheoraDecoder.h"

namespace engine {

VideoClip::VideoClip(std::filesystem::path file, int width, int height, double fps, int64_t frameCount)
    : file_(std::move(file)), width_(width), height_(height), fps_(fps), frameCount_(frameCount) {}

std::unique_ptr<VideoClip> VideoClip::ReadFile(const std::filesystem::path& file, std::string& error) {
    TheoraDecoder decoder;
    if (!decoder.Open(file, error)) return nullptr;
    // Runs the decoder to its end, so nothing can be decoded from it afterwards.
    const int64_t frames = decoder.CountFrames();
    if (frames <= 0) {
        error = "the Theora stream holds no frames";
        return nullptr;
    }
    const TheoraDecoder::Info& info = decoder.info();
    return std::make_unique<VideoClip>(file, info.width, info.height, info.fps, frames);
}

}  // namespace engine
