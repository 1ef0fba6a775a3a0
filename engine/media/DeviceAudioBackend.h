#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/media/AudioBackend.h"
#include "engine/media/VoiceClock.h"

namespace engine {

class ClipSamples;
class VoiceMix;

// The window's backend: SDL's own sound device, fed by our mix (VoiceMix). Every voice
// keeps time on its playhead whether or not a device sounds, so the device can open
// late: probing for one can take a tenth of a second (PulseAudio, PipeWire, ALSA on a
// machine with none), and the window shows first. Sounds started before it opens join
// the mix where their playheads have got to; if none opens, they go on silently.
// Short clips are decoded once and kept on the clip; long Vorbis ones stream.
// Only one can have the device at a time.
class DeviceAudioBackend final : public AudioBackend {
public:
    enum class Device { Closed, Opening, Open, Failed };

    DeviceAudioBackend();
    // Closes the device, after a probe still under way has finished.
    ~DeviceAudioBackend() override;
    DeviceAudioBackend(const DeviceAudioBackend&) = delete;
    DeviceAudioBackend& operator=(const DeviceAudioBackend&) = delete;

    std::string_view Name() const override { return "device"; }

    // Opens the default sound device: now (`now` is the clock then), or on a thread whose
    // outcome the first Update after it takes up. Once; later calls do nothing. When none
    // opens, one log line says so and the sounds go on silently.
    void OpenDevice(bool background, double now);
    Device device() const { return device_; }
    // SDL's reason, once the device has failed to open.
    const std::string& deviceError() const { return deviceError_; }

    Voice Start(AudioClip& clip, float volume, bool loop, double now) override;
    void Stop(Voice voice) override;
    void Pause(Voice voice, double now) override;
    void Resume(Voice voice, double now) override;
    void SetVolume(Voice voice, float volume) override;
    void SetLoop(Voice voice, bool loop, double now) override;

    bool IsPlaying(Voice voice, double now) override { return clock_.IsPlaying(voice, now); }
    bool IsPaused(Voice voice) const override { return clock_.IsPaused(voice); }
    double Position(Voice voice, double now) const override { return clock_.Position(voice, now); }
    float Volume(Voice voice) const override { return clock_.Volume(voice); }
    size_t VoiceCount() const override { return clock_.size(); }
    void Suspend(bool suspended) override;
    void Update(double now) override;

    // The end of the process: the device stops asking for sound and stays open for the
    // exit to take, and a probe still under way is left to it too, so nothing waits on
    // the audio thread. Only the process exit may follow.
    void LeaveForExit();

    // What the device plays (diagnostics, tests).
    const VoiceMix& mix() const { return *mix_; }

private:
    struct Probe;  // the opening thread and what it found

    // Puts a voice into the mix where its playhead is; false, logged, when the clip
    // cannot be decoded.
    bool Mix(Voice voice, const VoiceClock::Entry& entry, const std::shared_ptr<ClipSamples>& samples, double now);
    void FinishOpening(double now);

    VoiceClock clock_;
    std::unordered_map<Voice, std::shared_ptr<ClipSamples>> samples_;
    std::unique_ptr<VoiceMix> mix_;
    std::unique_ptr<Probe> probe_;
    uint32_t deviceId_ = 0;
    Device device_ = Device::Closed;
    std::string deviceError_;
    bool suspended_ = false;
    bool holdsDriver_ = false;  // this backend started SDL's audio driver (there is one)
};

}  // namespace engine
