#pragma once
#include "engine/media/AudioBackend.h"
#include "engine/media/VoiceClock.h"

namespace engine {

// The headless backend: opens no device and makes no sound, but keeps time exactly as
// a device would, so a one-shot sound stops playing when its clip's length has passed
// and a looping one goes round.
class SilentAudioBackend final : public AudioBackend {
public:
    std::string_view Name() const override { return "silent"; }

    Voice Start(AudioClip& clip, float volume, bool loop, double now) override;
    void Stop(Voice voice) override { clock_.Stop(voice); }
    void Pause(Voice voice, double now) override { clock_.Pause(voice, now); }
    void Resume(Voice voice, double now) override { clock_.Resume(voice, now); }
    void SetVolume(Voice voice, float volume) override { clock_.SetVolume(voice, volume); }
    void SetLoop(Voice voice, bool loop, double now) override { clock_.SetLoop(voice, loop, now); }

    bool IsPlaying(Voice voice, double now) override { return clock_.IsPlaying(voice, now); }
    bool IsPaused(Voice voice) const override { return clock_.IsPaused(voice); }
    double Position(Voice voice, double now) const override { return clock_.Position(voice, now); }
    float Volume(Voice voice) const override { return clock_.Volume(voice); }
    size_t VoiceCount() const override { return clock_.size(); }

private:
    VoiceClock clock_;
};

}  // namespace engine
