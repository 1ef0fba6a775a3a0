#include "engine/media/Media.h"

#include <memory>
#include <string>

#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/media/AudioClip.h"
#include "engine/media/MixerAudioBackend.h"
#include "engine/media/SilentAudioBackend.h"
#include "engine/media/VideoClip.h"

namespace engine {
namespace {

struct MediaState {
    std::unique_ptr<AudioBackend> audio;
    AudioMode mode = AudioMode::Silent;
    bool decodeVideo = true;
};

MediaState& State() {
    static MediaState state;
    return state;
}

}  // namespace

void Media::InstallLoaders() {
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

AudioMode Media::UseAudio(AudioMode mode) {
    MediaState& s = State();
    // Close the old device first: SDL_mixer has one.
    s.audio.reset();
    if (mode == AudioMode::Mixer) {
        std::string error;
        if (auto mixer = MixerAudioBackend::Open(error)) {
            s.audio = std::move(mixer);
            s.mode = AudioMode::Mixer;
            return s.mode;
        }
        Log::Warningf("Audio: no sound device could be opened ({}); playing silently", error);
    }
    s.audio = std::make_unique<SilentAudioBackend>();
    s.mode = AudioMode::Silent;
    return s.mode;
}

AudioMode Media::audioMode() { return State().mode; }

void Media::Suspend(bool suspended) { Audio().Suspend(suspended); }

AudioBackend& Media::Audio() {
    MediaState& s = State();
    if (!s.audio) {
        s.audio = std::make_unique<SilentAudioBackend>();
        s.mode = AudioMode::Silent;
    }
    return *s.audio;
}

void Media::SetVideoDecoding(bool on) { State().decodeVideo = on; }
bool Media::videoDecoding() { return State().decodeVideo; }

void Media::ShutdownForExit() {
    MediaState& s = State();
    if (auto* mixer = dynamic_cast<MixerAudioBackend*>(s.audio.get())) {
        mixer->Silence();
        // Deliberately never closed: the process ends next.
        static_cast<void>(s.audio.release());
    }
    Shutdown();
}

void Media::Shutdown() {
    State().audio.reset();
    State().mode = AudioMode::Silent;
}

}  // namespace engine
