/*
 * Keeps a playhead and a volume for each voice in a short list, which Find searches from the
 * front, and works out whether and where a voice plays from the `now` the caller passes in.
 * Nothing here removes a voice that has finished: its entry stays until Stop. Times for one voice
 * must therefore come from the same clock throughout.
 */
#include "engine/media/VoiceClock.h"

#include <algorithm>

namespace engine {

std::vector<std::pair<VoiceClock::Voice, VoiceClock::Entry>>::iterator VoiceClock::Find(Voice voice) {
    return std::find_if(voices_.begin(), voices_.end(), [voice](const auto& v) { return v.first == voice; });
}

std::vector<std::pair<VoiceClock::Voice, VoiceClock::Entry>>::const_iterator VoiceClock::Find(Voice voice) const {
    return std::find_if(voices_.begin(), voices_.end(), [voice](const auto& v) { return v.first == voice; });
}

// A known voice restarts in its old slot, so an id is never listed twice and keeps its place in
// voices(). The reference holds only until a later Start or Stop, which may move the entries.
const VoiceClock::Entry& VoiceClock::Start(Voice voice, double length, float volume, bool loop, double now) {
    auto it = Find(voice);
    Entry& e = it != voices_.end() ? it->second : voices_.emplace_back(voice, Entry{}).second;
    e.playhead.Start(now, length, loop);
    e.volume = std::clamp(volume, 0.f, 1.f);
    return e;
}

void VoiceClock::Stop(Voice voice) {
    // erase keeps the remaining voices in order, which voices() promises; swapping in the last
    // entry would not.
    if (auto it = Find(voice); it != voices_.end()) voices_.erase(it);
}

bool VoiceClock::Pause(Voice voice, double now) {
    auto it = Find(voice);
    if (it == voices_.end() || it->second.playhead.Finished(now)) return false;
    it->second.playhead.Pause(now);
    return true;
}

bool VoiceClock::Resume(Voice voice, double now) {
    auto it = Find(voice);
    if (it == voices_.end()) return false;
    it->second.playhead.Resume(now);
    return true;
}

bool VoiceClock::SetVolume(Voice voice, float volume) {
    auto it = Find(voice);
    if (it == voices_.end()) return false;
    it->second.volume = std::clamp(volume, 0.f, 1.f);
    return true;
}

bool VoiceClock::SetLoop(Voice voice, bool loop, double now) {
    auto it = Find(voice);
    // A sound that has ended stays ended, as on a device.
    if (it == voices_.end() || it->second.playhead.Finished(now)) return false;
    it->second.playhead.SetLoop(loop, now);
    return true;
}

bool VoiceClock::IsPlaying(Voice voice, double now) const {
    auto it = Find(voice);
    return it != voices_.end() && !it->second.playhead.paused() && !it->second.playhead.Finished(now);
}

bool VoiceClock::IsPaused(Voice voice) const {
    auto it = Find(voice);
    return it != voices_.end() && it->second.playhead.paused();
}

double VoiceClock::Position(Voice voice, double now) const {
    auto it = Find(voice);
    return it == voices_.end() ? 0.0 : it->second.playhead.Position(now);
}

float VoiceClock::Volume(Voice voice) const {
    auto it = Find(voice);
    // An unknown voice also gives 0, so the result alone cannot tell a muted voice from a missing
    // one.
    return it == voices_.end() ? 0.f : it->second.volume;
}

}  // namespace engine
