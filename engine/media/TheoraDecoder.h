#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// Reads an Ogg Theora file with libogg and libtheoradec: the stream's headers, then
// frames one by one. Other logical streams in the file (sound) are skipped.
class TheoraDecoder {
public:
    struct Info {
        int width = 0;  // the displayed picture
        int height = 0;
        int frameWidth = 0;  // the coded frame, padded to multiples of 16
        int frameHeight = 0;
        int pictureX = 0;  // offset of the picture in the frame, from the top left
        int pictureY = 0;
        double fps = 0.0;
        int chromaShiftX = 1;  // 4:2:0 halves the chroma planes both ways
        int chromaShiftY = 1;
    };

    TheoraDecoder();
    ~TheoraDecoder();
    TheoraDecoder(const TheoraDecoder&) = delete;
    TheoraDecoder& operator=(const TheoraDecoder&) = delete;

    // Reads the headers; false with the reason in `error` when the file has no usable
    // Theora stream.
    bool Open(const std::filesystem::path& file, std::string& error);
    const Info& info() const { return info_; }

    // Decodes the next frame; false at the end of the stream (or when libtheora cannot
    // decode it at all). The first call makes the decoding context.
    bool NextFrame();
    // Index of the last decoded frame (0 is the first), -1 before the first.
    int64_t frameIndex() const { return frameIndex_; }
    // Reads the rest of the stream without decoding and returns the number of frames it
    // holds (from the last granule position). Leaves the decoder at the end.
    int64_t CountFrames();

    // Writes the last decoded frame, cropped to the picture, as RGBA8 (width*height*4,
    // top row first). BT.601 video-range conversion, the Theora colour spaces.
    void ConvertToRgba(uint8_t* rgba) const;

private:
    struct State;
    std::unique_ptr<State> s_;
    Info info_;
    int64_t frameIndex_ = -1;
};

}  // namespace engine
