#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// An Ogg Vorbis file decoded from memory a block at a time, every channel averaged into
// one. The bytes must outlive the stream.
class VorbisStream {
public:
    VorbisStream(const unsigned char* data, size_t size);
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    // False, with why in `error`, when the bytes are not a Vorbis stream.
    bool Open(std::string& error);
    int rate() const { return rate_; }
    // Sample frames in the whole stream.
    int64_t frames() const { return frames_; }

    // Up to `frames` mono samples into `out`; fewer only at the end (or on damage).
    size_t Read(float* out, size_t frames);
    // To a frame of the stream, clamped to its length.
    bool Seek(int64_t frame);

private:
    struct Decoder;  // vorbisfile's state and the read position in the bytes
    std::unique_ptr<Decoder> decoder_;
    bool open_ = false;
    int rate_ = 0;
    int64_t frames_ = 0;
};

}  // namespace engine
