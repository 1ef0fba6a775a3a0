/*
 * Feeds vorbisfile from a block of memory through callbacks and hands out mono floats. Open must
 * succeed before Read or Seek does anything; it also fixes the rate and length. Read then pulls
 * blocks, mixing their channels down, until the request is filled or the stream gives no more.
 * Decoding moves the shared read position, so one stream serves one reader at a time.
 */
#include "engine/media/VorbisStream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace engine {

// The bytes are borrowed. Read and Seek both keep `at` within 0..size, so size - at cannot wrap
// round.
struct VorbisStream::Decoder {
    const unsigned char* data;
    size_t size;
    size_t at = 0;
    OggVorbis_File file{};

    static size_t Read(void* into, size_t size, size_t count, void* self) {
        auto* d = static_cast<Decoder*>(self);
        if (size == 0) return 0;
        // Whole items only, as fread does: with 10 bytes left and items of 4, it copies 2 and
        // leaves 2 bytes.
        const size_t n = std::min(count, (d->size - d->at) / size);
        std::memcpy(into, d->data + d->at, n * size);
        d->at += n * size;
        return n;
    }
    static int Seek(void* self, ogg_int64_t offset, int whence) {
        auto* d = static_cast<Decoder*>(self);
        const auto base = static_cast<ogg_int64_t>(whence == SEEK_CUR ? d->at : whence == SEEK_END ? d->size : 0);
        const ogg_int64_t to = base + offset;
        // A position equal to the size is allowed, because vorbisfile seeks to the end to find the
        // length.
        if (to < 0 || to > static_cast<ogg_int64_t>(d->size)) return -1;
        d->at = static_cast<size_t>(to);
        return 0;
    }
    static long Tell(void* self) { return static_cast<long>(static_cast<Decoder*>(self)->at); }
};

VorbisStream::VorbisStream(const unsigned char* data, size_t size) : decoder_(std::make_unique<Decoder>()) {
    decoder_->data = data;
    decoder_->size = size;
}

VorbisStream::~VorbisStream() {
    if (open_) ov_clear(&decoder_->file);
}

bool VorbisStream::Open(std::string& error) {
    if (open_) return true;
    // There is no close callback, since the bytes belong to the caller.
    const ov_callbacks calls{&Decoder::Read, &Decoder::Seek, nullptr, &Decoder::Tell};
    if (ov_open_callbacks(decoder_.get(), &decoder_->file, nullptr, 0, calls) != 0) {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    // Set before the checks below, so the destructor frees vorbisfile's state even when they fail.
    open_ = true;
    const vorbis_info* info = ov_info(&decoder_->file, -1);
    const ogg_int64_t total = ov_pcm_total(&decoder_->file, -1);
    if (!info || info->channels <= 0 || info->rate <= 0 || total < 0) {
        error = "no audio of known length in the Vorbis stream";
        return false;
    }
    rate_ = static_cast<int>(info->rate);
    frames_ = total;
    return true;
}

size_t VorbisStream::Read(float* out, size_t frames) {
    if (!open_ || rate_ == 0) return 0;
    size_t done = 0;
    while (done < frames) {
        float** channels = nullptr;
        int section = 0;
        const int want = static_cast<int>(std::min<size_t>(frames - done, 4096));
        const long got = ov_read_float(&decoder_->file, &channels, want, &section);
        if (got == OV_HOLE) continue;  // a gap in the data: vorbisfile carries on after it
        if (got <= 0) break;
        // Asked for after each block, because chained streams may change their channel count from
        // one section to the next.
        const vorbis_info* info = ov_info(&decoder_->file, section);
        const int width = info ? info->channels : 1;
        float* to = out + done;
        if (width == 1) {
            std::copy(channels[0], channels[0] + got, to);
        } else {
            // Averaging keeps the sum in range: 0.5 and 0.1 give 0.3.
            const float share = 1.f / static_cast<float>(width);
            for (long i = 0; i < got; ++i) {
                float sum = 0.f;
                for (int c = 0; c < width; ++c) sum += channels[c][i];
                to[i] = sum * share;
            }
        }
        done += static_cast<size_t>(got);
    }
    return done;
}

bool VorbisStream::Seek(int64_t frame) {
    if (!open_) return false;
    return ov_pcm_seek(&decoder_->file, std::clamp<int64_t>(frame, 0, frames_)) == 0;
}

}  // namespace engine
