/*
 * Holds the process's one current audio backend in a function-local static and hands it out
 * through Audio(). UseAudio picks the kind, OpenAudioDevice then opens the device, and Update lets
 * the backend take up a background opening. At the end either Shutdown destroys the backend or
 * ShutdownForExit leaves a device backend alive.
 */
#include "engine/media/Media.h"

#include <memory>
#include <string>

#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/media/AudioClip.h"
#include "engine/media/DeviceAudioBackend.h"
#include "engine/media/SilentAudioBackend.h"
#include "engine/media/VideoClip.h"

namespace engine {
namespace {

struct MediaState {
    std::unique_ptr<AudioBackend> audio;
    DeviceAudioBackend* device = nullptr;  // the backend, when it is the device's
    // The device's backend left open at the exit, still referenced (leak checkers see it kept).
    AudioBackend* leftForExit = nullptr;
    bool decodeVideo = true;
};

MediaState& State() {
    static MediaState state;
    return state;
}

// The clock sources play by (AudioSource): sound runs on while the game is paused.
double Now() { return World::HasCurrent() ? Time::unscaledTime() : 0.0; }

}  // namespace

void Media::InstallLoaders() {
    // A file that cannot be read is logged here with its path, and the loader returns nullptr.
    ResourceStore::RegisterLoader(typeid(AudioClip), "audio clip", {".ogg", ".wav"},
                                  [](const std::filesystem::path& file) -> std::unique_ptr<Asset> {
                                      std::string error;
                                      auto clip = AudioClip::ReadFile(file, error);
                                      if (!clip) Log::Errorf("AudioClip: {}: {}", file.string(), error);
                                      return clip;
                                  });
    ResourceStore::RegisterLoader(typeid(VideoClip), "video clip", {".ogv"},
                                  [](const std::filesystem::path& file) -> std::unique_ptr<Asset> {
                                      std::string error;
                                      auto clip = VideoClip::ReadFile(file, error);
                                      if (!clip) Log::Errorf("VideoClip: {}: {}", file.string(), error);
                                      return clip;
                                  });
}

void Media::UseAudio(AudioMode mode) {
    MediaState& s = State();
    // Close the old device first: there is one driver.
    s.device = nullptr;
    // A device backend's destructor waits for a probe still running and gives the device up, so a
    // new one can claim it.
    s.audio.reset();
    if (mode == AudioMode::Device) {
        auto device = std::make_unique<DeviceAudioBackend>();
        s.device = device.get();
        s.audio = std::move(device);
    } else {
        s.audio = std::make_unique<SilentAudioBackend>();
    }
}

// With `background` the answer is normally Device while the probe runs; it can turn Silent after a
// later Update.
AudioMode Media::OpenAudioDevice(bool background) {
    if (DeviceAudioBackend* device = State().device) device->OpenDevice(background, Now());
    return audioMode();
}

AudioMode Media::audioMode() {
    const DeviceAudioBackend* device = State().device;
    // Closed and Opening count as Device too; Silent means no device backend, or one that failed
    // to open.
    return device && device->device() != DeviceAudioBackend::Device::Failed ? AudioMode::Device : AudioMode::Silent;
}

void Media::Update() {
    if (State().audio) State().audio->Update(Now());
}

void Media::Suspend(bool suspended) { Audio().Suspend(suspended); }

AudioBackend& Media::Audio() {
    MediaState& s = State();
    // Callers get a backend even before UseAudio or after Shutdown.
    if (!s.audio) s.audio = std::make_unique<SilentAudioBackend>();
    return *s.audio;
}

void Media::SetVideoDecoding(bool on) { State().decodeVideo = on; }
bool Media::videoDecoding() { return State().decodeVideo; }

void Media::ShutdownForExit() {
    MediaState& s = State();
    if (s.device) {
        s.device->LeaveForExit();
        // Deliberately never closed: the process ends next.
        s.leftForExit = s.audio.release();
        s.device = nullptr;
    }
    // A device backend has been released from `audio` by now, so this destroys only a silent one.
    Shutdown();
}

void Media::Shutdown() {
    // Cleared along with its owner, or audioMode would read a destroyed backend.
    State().device = nullptr;
    State().audio.reset();
}

}  // namespace engine
