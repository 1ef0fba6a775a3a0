#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class ClipSamples;
class VorbisStream;

// A play position in a loaded clip, read forward by the mix: decoded samples are copied
// out, a streamed clip is decoded as it goes. Each playing voice has its own.
class ClipReader {
public:
    // nullptr, with why in `error`, when the clip is not loaded or its stream will not open.
    static std::unique_ptr<ClipReader> Open(std::shared_ptr<const ClipSamples> samples, std::string& error);
    ~ClipReader();
    ClipReader(const ClipReader&) = delete;
    ClipReader& operator=(const ClipReader&) = delete;

    // Sample frames in the clip.
    int64_t frames() const { return frames_; }
    int64_t position() const { return position_; }
    bool streams() const { return stream_ != nullptr; }

    // To a frame of the clip, clamped to its length.
    void Seek(int64_t frame);
    // Up to `count` mono samples into `out`; fewer only at the end of the clip.
    size_t Read(float* out, size_t count);

private:
    explicit ClipReader(std::shared_ptr<const ClipSamples> samples);
    std::shared_ptr<const ClipSamples> samples_;
    std::unique_ptr<VorbisStream> stream_;
    int64_t frames_ = 0;
    int64_t position_ = 0;
};

}  // namespace engine
