#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioBackend.h"
#include "engine/media/AudioClip.h"

namespace engine {

// Plays one clip at a time through the audio backend. The fields may be set at any time:
// volume and loop reach a playing sound within the frame (Update), and a new clip stops
// the old one (Play starts it). Time runs on the unscaled clock, so sound goes on while
// the game is paused. Disabling or destroying the source stops it; a copy
// (Instantiate) starts silent.
class AudioSource : public Behaviour {
    ENGINE_COMPONENT(AudioSource)

public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    Ref<AudioClip> clip;
    // 0..1; values outside are clamped when applied.
    float volume = 1.f;
    bool loop = false;

    // Starts the clip from its beginning (restarting it if it plays). No clip: nothing plays.
    void Play();
    // Holds the position; UnPause goes on from there.
    void Pause();
    void UnPause();
    // Ends playback; the next Play starts from the beginning.
    void Stop();

    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip; 0 when stopped.
    double time() const;
    // The backend's voice for the current playback (kNoVoice when none): diagnostics, tests.
    AudioBackend::Voice voice() const { return voice_; }

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void VisitRefs(RefRemapper& remap) override { remap.Visit(clip); }

private:
    // The voice belongs to this source's clip as it was at Play.
    bool HasVoice() const { return voice_ != AudioBackend::kNoVoice; }
    AudioBackend::Voice voice_ = AudioBackend::kNoVoice;
    Ref<AudioClip> playingClip_;
    float appliedVolume_ = 1.f;
    bool appliedLoop_ = false;
};

}  // namespace engine
