/*
 * Reads a clip as mono floats from one of two sources chosen in Open: the decoded 16-bit samples,
 * or a Vorbis stream over the compressed bytes. A reader comes only from a successful Open, so its
 * source is ready. Seek and Read both keep position_ in step with that source.
 */
#include "engine/media/ClipReader.h"

#include <algorithm>

#include "engine/media/ClipSamples.h"
#include "engine/media/VorbisStream.h"

namespace engine {

ClipReader::ClipReader(std::shared_ptr<const ClipSamples> samples) : samples_(std::move(samples)) {}

ClipReader::~ClipReader() = default;

std::unique_ptr<ClipReader> ClipReader::Open(std::shared_ptr<const ClipSamples> samples, std::string& error) {
    if (!samples || !samples->loaded()) {
        error = "the clip is not loaded";
        return nullptr;
    }
    auto reader = std::unique_ptr<ClipReader>(new ClipReader(std::move(samples)));
    const ClipSamples& s = *reader->samples_;
    if (s.streamed()) {
        reader->stream_ = std::make_unique<VorbisStream>(s.bytes().data(), s.bytes().size());
        if (!reader->stream_->Open(error)) return nullptr;
        reader->frames_ = reader->stream_->frames();
    } else {
        reader->frames_ = static_cast<int64_t>(s.pcm().size());
    }
    return reader;
}

void ClipReader::Seek(int64_t frame) {
    frame = std::clamp<int64_t>(frame, 0, frames_);
    if (frame == position_) return;
    // A failed stream seek leaves position_ as it was.
    if (stream_ && !stream_->Seek(frame)) return;
    position_ = frame;
}

size_t ClipReader::Read(float* out, size_t count) {
    size_t got = 0;
    if (stream_) {
        got = stream_->Read(out, count);
    } else {
        const auto& pcm = samples_->pcm();
        // At frame 900 of 1000, a request for 256 gets 100; at the end it gets 0.
        got = std::min(count, static_cast<size_t>(frames_ - position_));
        const int16_t* from = pcm.data() + position_;
        // -32768 becomes -1 and 16384 becomes 0.5.
        for (size_t i = 0; i < got; ++i) out[i] = static_cast<float>(from[i]) * (1.f / 32768.f);
    }
    position_ += static_cast<int64_t>(got);
    return got;
}

}  // namespace engine
