#include "engine/media/SilentAudioBackend.h"

#include <algorithm>

#include "engine/media/AudioClip.h"

namespace engine {

AudioBackend::Voice SilentAudioBackend::Start(AudioClip& clip, float volume, bool loop, double now) {
    const Voice voice = NewVoice();
    Entry& e = voices_[voice];
    e.playhead.Start(now, clip.length(), loop);
    e.volume = std::clamp(volume, 0.f, 1.f);
    return voice;
}

void SilentAudioBackend::Stop(Voice voice) { voices_.erase(voice); }

void SilentAudioBackend::Pause(Voice voice, double now) {
    if (auto it = voices_.find(voice); it != voices_.end() && !it->second.playhead.Finished(now))
        it->second.playhead.Pause(now);
}

void SilentAudioBackend::Resume(Voice voice, double now) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.playhead.Resume(now);
}

void SilentAudioBackend::SetVolume(Voice voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = std::clamp(volume, 0.f, 1.f);
}

void SilentAudioBackend::SetLoop(Voice voice, bool loop, double now) {
    auto it = voices_.find(voice);
    // A sound that has ended stays ended, as on a device.
    if (it == voices_.end() || it->second.playhead.Finished(now)) return;
    it->second.playhead.SetLoop(loop, now);
}

bool SilentAudioBackend::IsPlaying(Voice voice, double now) {
    auto it = voices_.find(voice);
    return it != voices_.end() && !it->second.playhead.paused() && !it->second.playhead.Finished(now);
}

bool SilentAudioBackend::IsPaused(Voice voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.playhead.paused();
}

double SilentAudioBackend::Position(Voice voice, double now) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0 : it->second.playhead.Position(now);
}

float SilentAudioBackend::Volume(Voice voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.f : it->second.volume;
}

}  // namespace engine
