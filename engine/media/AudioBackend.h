#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

class AudioClip;

// Where audio sources send their sound: the sound device in the window, nowhere
// headless. Chosen once at start-up (Media::UseAudio). Each playback is a voice with a
// number that is never reused, so a source holding a voice of a backend that has since
// been replaced simply reads as stopped. `now` is the unscaled clock in seconds: sound
// keeps going while the game is paused or slowed.
class AudioBackend {
public:
    using Voice = uint64_t;
    static constexpr Voice kNoVoice = 0;

    virtual ~AudioBackend() = default;
    virtual std::string_view Name() const = 0;

    // Starts clip from its beginning; kNoVoice when it cannot be played.
    virtual Voice Start(AudioClip& clip, float volume, bool loop, double now) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void Pause(Voice voice, double now) = 0;
    virtual void Resume(Voice voice, double now) = 0;
    // volume 0..1 (clamped).
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual void SetLoop(Voice voice, bool loop, double now) = 0;

    // Sounding now: started, not paused, not finished.
    virtual bool IsPlaying(Voice voice, double now) = 0;
    virtual bool IsPaused(Voice voice) const = 0;
    // Seconds into the clip.
    virtual double Position(Voice voice, double now) const = 0;
    virtual float Volume(Voice voice) const = 0;
    // Voices started and not yet stopped (finished ones included until they are stopped).
    virtual size_t VoiceCount() const = 0;
    // The whole output holds still (the window is away) and carries on where it stopped;
    // what was paused on its own stays paused. Nothing to do where nothing sounds.
    virtual void Suspend(bool suspended) { (void)suspended; }
    // Once a frame on the main thread: work that waits for it (a device that has finished
    // opening joins here).
    virtual void Update(double now) { (void)now; }

protected:
    // Numbers are unique across every backend of the run.
    static Voice NewVoice();
};

}  // namespace engine
