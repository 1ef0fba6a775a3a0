#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/media/Playhead.h"

namespace engine {

// The time of every voice of a backend on the unscaled clock: a one-shot plays for its
// clip's length, a looping one goes round, a pause holds the position. Both backends keep
// time with it, so a sound ends on time whether or not a device plays it (headless, or
// before the device has opened, or with none to open).
class VoiceClock {
public:
    VoiceClock() { voices_.reserve(32); }

    using Voice = uint64_t;
    struct Entry {
        Playhead playhead;
        float volume = 1.f;
    };

    // volume 0..1 (clamped).
    const Entry& Start(Voice voice, double length, float volume, bool loop, double now);
    void Stop(Voice voice);
    // Each says whether it changed anything: a finished sound cannot be paused or have
    // its looping changed, and an unknown voice nothing.
    bool Pause(Voice voice, double now);
    bool Resume(Voice voice, double now);
    bool SetVolume(Voice voice, float volume);
    bool SetLoop(Voice voice, bool loop, double now);

    // Started, not paused, not finished.
    bool IsPlaying(Voice voice, double now) const;
    bool IsPaused(Voice voice) const;
    double Position(Voice voice, double now) const;
    float Volume(Voice voice) const;
    size_t size() const { return voices_.size(); }
    // In the order they were started.
    const std::vector<std::pair<Voice, Entry>>& voices() const { return voices_; }

private:
    // A few at a time, kept in one block: a sound's start makes no allocation.
    std::vector<std::pair<Voice, Entry>> voices_;
    std::vector<std::pair<Voice, Entry>>::iterator Find(Voice voice);
    std::vector<std::pair<Voice, Entry>>::const_iterator Find(Voice voice) const;
};

}  // namespace engine
