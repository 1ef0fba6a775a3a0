/*
 * Derives a playback position from stored times and a clock the caller supplies, so nothing has to
 * tick. Position, Finished and Cycles build on Elapsed, which reads a frozen value while paused.
 * Until Start gives it a length, a playhead counts as finished.
 */
#include "engine/media/Playhead.h"

#include <cmath>

namespace engine {

void Playhead::Start(double now, double length, bool loop) {
    startedAt_ = now;
    pausedAt_ = 0.0;
    length_ = length > 0.0 ? length : 0.0;
    loop_ = loop;
    paused_ = false;
}

void Playhead::Pause(double now) {
    if (paused_) return;
    pausedAt_ = Elapsed(now);
    paused_ = true;
}

void Playhead::Resume(double now) {
    if (!paused_) return;
    // Moves the start forward past the pause: started at 10, paused at 13 and resumed at 20 gives
    // 17, so elapsed time carries on from 3.
    startedAt_ = now - pausedAt_;
    paused_ = false;
}

void Playhead::SetLoop(bool loop, double now) {
    if (loop == loop_) return;
    if (!loop && length_ > 0.0) {
        // Keep the position, drop the finished cycles.
        double into = std::fmod(Elapsed(now) + kEpsilon, length_) - kEpsilon;
        if (into < 0.0) into = 0.0;
        if (paused_) {
            pausedAt_ = into;
        } else {
            startedAt_ = now - into;
        }
    }
    loop_ = loop;
}

double Playhead::Elapsed(double now) const {
    const double e = paused_ ? pausedAt_ : now - startedAt_;
    return e > 0.0 ? e : 0.0;
}

double Playhead::Position(double now) const {
    const double e = Elapsed(now);
    if (length_ <= 0.0) return 0.0;
    if (loop_) {
        // At 1.9999999 of a 2-second loop the added kEpsilon tips fmod into the next cycle; taking
        // it off again leaves about -0.0000001, which reads as 0.
        const double into = std::fmod(e + kEpsilon, length_) - kEpsilon;
        return into > 0.0 ? into : 0.0;
    }
    return e < length_ ? e : length_;
}

bool Playhead::Finished(double now) const {
    if (length_ <= 0.0) return true;
    return !loop_ && Elapsed(now) >= length_ - kEpsilon;
}

long Playhead::Cycles(double now) const {
    if (length_ <= 0.0) return 0;
    return static_cast<long>(std::floor((Elapsed(now) + kEpsilon) / length_));
}

}  // namespace engine
