#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/media/Limiter.h"

namespace engine {

class ClipReader;

// What the sound device plays: every voice read from its clip, scaled by its volume,
// summed in float (so nothing clips on the way) and limited to just under -1 dBFS. One
// channel, as every clip of the game is mono; SDL spreads it over the speakers. The
// device's thread calls Mix, the main thread adds, changes and removes voices, and one
// lock covers both. Volume changes glide over one block so that a fade has no steps.
class VoiceMix {
public:
    using Id = uint64_t;

    explicit VoiceMix(int rate);
    ~VoiceMix();
    VoiceMix(const VoiceMix&) = delete;
    VoiceMix& operator=(const VoiceMix&) = delete;

    // A voice that sounds from the reader's position on. volume 0..1 (clamped).
    void Add(Id id, std::unique_ptr<ClipReader> reader, float volume, bool loop, bool paused);
    // Handed back so the caller frees it outside the lock (a stream's decoder is large).
    std::unique_ptr<ClipReader> Remove(Id id);
    std::vector<std::unique_ptr<ClipReader>> RemoveAll();
    void SetVolume(Id id, float volume);
    // Looping off lets the cycle under way finish.
    void SetLoop(Id id, bool loop);
    void SetPaused(Id id, bool paused);

    // The next `frames` samples of the mix into `out`.
    void Mix(float* out, size_t frames);
    // SDL's audio callback, with the mix as its user data.
    static void Callback(void* self, uint8_t* stream, int bytes);

    size_t size() const;
    bool Has(Id id) const;
    // Frames into its clip the voice has been mixed to; -1 for no such voice.
    int64_t PositionOf(Id id) const;
    // The volume the voice is mixed at; -1 for no such voice.
    float VolumeOf(Id id) const;
    bool Streams(Id id) const;
    bool Paused(Id id) const;
    // A voice that does not loop has played to the end of its clip.
    bool Ended(Id id) const;

private:
    struct Voice {
        Id id = 0;
        std::unique_ptr<ClipReader> reader;
        float volume = 1.f;
        float applied = 1.f;  // where the last block's glide ended
        bool loop = false;
        bool paused = false;
        bool ended = false;
    };
    const Voice* Find(Id id) const;
    Voice* Find(Id id);
    void MixVoice(Voice& voice, float* out, size_t frames);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<float> scratch_;
    Limiter limiter_;
};

}  // namespace engine
