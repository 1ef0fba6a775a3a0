#pragma once
#include <unordered_map>

#include "engine/media/AudioBackend.h"
#include "engine/media/Playhead.h"

namespace engine {

// The headless backend: opens no device and makes no sound, but keeps time exactly as
// a device would, so a one-shot sound stops playing when its clip's length has passed
// and a looping one goes round.
class SilentAudioBackend final : public AudioBackend {
public:
    std::string_view Name() const override { return "silent"; }

    Voice Start(AudioClip& clip, float volume, bool loop, double now) override;
    void Stop(Voice voice) override;
    void Pause(Voice voice, double now) override;
    void Resume(Voice voice, double now) override;
    void SetVolume(Voice voice, float volume) override;
    void SetLoop(Voice voice, bool loop, double now) override;

    bool IsPlaying(Voice voice, double now) override;
    bool IsPaused(Voice voice) const override;
    double Position(Voice voice, double now) const override;
    float Volume(Voice voice) const override;
    size_t VoiceCount() const override { return voices_.size(); }

private:
    struct Entry {
        Playhead playhead;
        float volume = 1.f;
    };
    std::unordered_map<Voice, Entry> voices_;
};

}  // namespace engine
