/*
 * Keeps one playhead and volume for each voice, and works out its state from the time the caller
 * passes in. Nothing ticks here: a voice ends because a later `now` lies past its length. A
 * finished voice stays in the map until Stop erases it, so callers must stop voices that have run
 * out.
 */
#include "engine/media/VoiceClock.h"

#include <algorithm>

namespace engine {

const VoiceClock::Entry& VoiceClock::Start(Voice voice, double length, float volume, bool loop, double now) {
    // Starting a known voice again reuses its entry. The returned reference survives other voices
    // being added, but not a Stop of this one.
    Entry& e = voices_[voice];
    e.playhead.Start(now, length, loop);
    e.volume = std::clamp(volume, 0.f, 1.f);
    return e;
}

void VoiceClock::Stop(Voice voice) { voices_.erase(voice); }

bool VoiceClock::Pause(Voice voice, double now) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.playhead.Finished(now)) return false;
    it->second.playhead.Pause(now);
    return true;
}

bool VoiceClock::Resume(Voice voice, double now) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    it->second.playhead.Resume(now);
    return true;
}

bool VoiceClock::SetVolume(Voice voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    it->second.volume = std::clamp(volume, 0.f, 1.f);
    return true;
}

bool VoiceClock::SetLoop(Voice voice, bool loop, double now) {
    auto it = voices_.find(voice);
    // A sound that has ended stays ended, as on a device.
    if (it == voices_.end() || it->second.playhead.Finished(now)) return false;
    it->second.playhead.SetLoop(loop, now);
    return true;
}

bool VoiceClock::IsPlaying(Voice voice, double now) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && !it->second.playhead.paused() && !it->second.playhead.Finished(now);
}

bool VoiceClock::IsPaused(Voice voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.playhead.paused();
}

// An unknown voice reads as 0, the same as one at its start; only the map tells them apart.
double VoiceClock::Position(Voice voice, double now) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0 : it->second.playhead.Position(now);
}

float VoiceClock::Volume(Voice voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.f : it->second.volume;
}

}  // namespace engine
