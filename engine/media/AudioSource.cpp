/*
 * Each source drives at most one backend voice: Play starts it, and the later calls pass its
 * handle to Media::Audio() and do nothing without one. The volume and loop last sent are
 * remembered, so Update calls the backend only on a change. Play, Update, OnDisable and OnDestroy
 * all end a voice through Stop, which also clears the handle.
 */
#include "engine/media/AudioSource.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/media/Media.h"

namespace engine {
namespace {

double Now() { return World::HasCurrent() ? Time::unscaledTime() : 0.0; }

}  // namespace

// Voice, playing clip and applied values keep their defaults, so two sources never share one
// voice.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), clip(other.clip), volume(other.volume), loop(other.loop) {}

AudioSource::~AudioSource() {
    if (HasVoice()) Media::Audio().Stop(voice_);
}

void AudioSource::Play() {
    // Before the clip and active checks, so a Play that starts nothing still ends the old sound.
    Stop();
    AudioClip* c = clip.Get();
    if (!c) return;
    if (!isActiveAndEnabled()) {
        Log::Warningf("AudioSource on '{}': cannot play while it is disabled or its object inactive; activate it first",
                      HasGameObject() ? gameObject().name() : std::string("?"));
        return;
    }
    appliedVolume_ = std::clamp(volume, 0.f, 1.f);
    appliedLoop_ = loop;
    voice_ = Media::Audio().Start(*c, appliedVolume_, appliedLoop_, Now());
    if (HasVoice()) playingClip_ = c;
}

void AudioSource::Pause() {
    if (HasVoice()) Media::Audio().Pause(voice_, Now());
}

void AudioSource::UnPause() {
    if (HasVoice()) Media::Audio().Resume(voice_, Now());
}

void AudioSource::Stop() {
    if (!HasVoice()) return;
    Media::Audio().Stop(voice_);
    voice_ = AudioBackend::kNoVoice;
    playingClip_ = nullptr;
}

bool AudioSource::isPlaying() const {
    return HasVoice() && playingClip_ == clip && Media::Audio().IsPlaying(voice_, Now());
}

bool AudioSource::isPaused() const { return HasVoice() && playingClip_ == clip && Media::Audio().IsPaused(voice_); }

double AudioSource::time() const { return HasVoice() ? Media::Audio().Position(voice_, Now()) : 0.0; }

void AudioSource::Update() {
    if (!HasVoice()) return;
    // A clip that went away (or was replaced) takes its sound with it.
    if (!(playingClip_ == clip) || !playingClip_) {
        Stop();
        return;
    }
    AudioBackend& audio = Media::Audio();
    // Clamped before comparing: a volume of 1.5 was started as 1 and still equals appliedVolume_,
    // so nothing is resent.
    const float v = std::clamp(volume, 0.f, 1.f);
    if (v != appliedVolume_) {
        audio.SetVolume(voice_, v);
        appliedVolume_ = v;
    }
    if (loop != appliedLoop_) {
        audio.SetLoop(voice_, loop, Now());
        appliedLoop_ = loop;
    }
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
