#include "engine/media/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/PathText.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Limiter.h"

namespace engine {
namespace {

constexpr int kInitialChannels = 16;
constexpr int kRate = 44100;

// A clip decoded for the device. Freeing a chunk after the device closed is allowed.
struct LoadedChunk {
    LoadedChunk(Mix_Chunk* c, uint64_t d) : chunk(c), device(d) {}
    ~LoadedChunk() { Mix_FreeChunk(chunk); }
    LoadedChunk(const LoadedChunk&) = delete;
    LoadedChunk& operator=(const LoadedChunk&) = delete;
    Mix_Chunk* chunk;
    uint64_t device;
};

bool g_open = false;
uint64_t g_openings = 0;

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
void IgnoreAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

// ALSA writes its own lines to stderr while SDL probes for a device (on a machine with no
// sound card, eight of them), ahead of ours saying what happened. SDL loads the library
// at run time, so take the same copy here and give it a handler that drops them.
void QuietAlsa() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!alsa) return true;  // no ALSA: nothing will speak
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsa);
        return true;  // the library stays loaded for SDL and for the handler
    }();
    (void)done;
#endif
}

int ToMixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
    if (g_open) {
        error = "the mixer is already open";
        return nullptr;
    }
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Vorbis support is loaded on demand; asking early only reports a missing codec sooner.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::Warningf("Audio: SDL_mixer has no Ogg Vorbis support ({}); .ogg clips will not play", Mix_GetError());
    // Float mixing does not clamp while the channels are summed, so the limiter after the
    // mix sees the true peaks and brings them under the ceiling before the device.
    if (Mix_OpenAudio(kRate, AUDIO_F32SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    g_open = true;
    auto backend = std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(++g_openings));
    backend->channelOwner_.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)), kNoVoice);
    int rate = kRate, channels = 2;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    if (format == AUDIO_F32SYS) {
        backend->limiter_ = std::make_unique<Limiter>(rate);
        backend->channels_ = channels;
        Mix_SetPostMix(&MixerAudioBackend::LimitMix, backend.get());
    } else {
        Log::Warning("Audio: the device mixes in integers; loud overlaps may clip");
    }
    return backend;
}

MixerAudioBackend::MixerAudioBackend(uint64_t device) : device_(device) {}

void MixerAudioBackend::LimitMix(void* self, Uint8* stream, int len) {
    auto* backend = static_cast<MixerAudioBackend*>(self);
    const size_t frames = static_cast<size_t>(len) / (sizeof(float) * static_cast<size_t>(backend->channels_));
    backend->limiter_->Process(reinterpret_cast<float*>(stream), frames, backend->channels_);
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    voices_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

std::shared_ptr<void> MixerAudioBackend::ChunkFor(AudioClip& clip) {
    if (clip.playable) {
        auto loaded = std::static_pointer_cast<LoadedChunk>(clip.playable);
        if (loaded->device == device_) return loaded;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(PathUtf8(clip.file()).c_str());
    if (!chunk) {
        Log::Errorf("Audio: cannot decode {} ({}); the source stays silent", clip.file().string(), Mix_GetError());
        return nullptr;
    }
    auto loaded = std::make_shared<LoadedChunk>(chunk, device_);
    clip.playable = loaded;
    return loaded;
}

int MixerAudioBackend::TakeChannel() {
    for (size_t i = 0; i < channelOwner_.size(); ++i) {
        const int ch = static_cast<int>(i);
        // A paused channel counts as playing, so paused voices keep theirs.
        if (channelOwner_[i] == kNoVoice || Mix_Playing(ch) == 0) {
            if (auto it = voices_.find(channelOwner_[i]); it != voices_.end()) it->second.channel = -1;
            return ch;
        }
    }
    const int before = ChannelCount();
    const int after = Mix_AllocateChannels(std::max(before * 2, kInitialChannels));
    channelOwner_.resize(static_cast<size_t>(after), kNoVoice);
    return after > before ? before : -1;
}

AudioBackend::Voice MixerAudioBackend::Start(AudioClip& clip, float volume, bool loop, double now) {
    std::shared_ptr<void> chunk = ChunkFor(clip);
    if (!chunk) return kNoVoice;
    const int ch = TakeChannel();
    if (ch < 0) {
        Log::Error("Audio: the mixer could not add a channel; the source stays silent");
        return kNoVoice;
    }
    Mix_Volume(ch, ToMixVolume(volume));
    if (Mix_PlayChannel(ch, static_cast<LoadedChunk*>(chunk.get())->chunk, loop ? -1 : 0) < 0) {
        Log::Errorf("Audio: cannot play {} ({})", clip.file().string(), Mix_GetError());
        return kNoVoice;
    }
    const Voice voice = NewVoice();
    channelOwner_[static_cast<size_t>(ch)] = voice;
    Entry& e = voices_[voice];
    e.channel = ch;
    e.playhead.Start(now, clip.length(), loop);
    e.volume = std::clamp(volume, 0.f, 1.f);
    e.chunk = std::move(chunk);
    return voice;
}

const MixerAudioBackend::Entry* MixerAudioBackend::Live(Voice voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.channel < 0) return nullptr;
    if (channelOwner_[static_cast<size_t>(it->second.channel)] != voice) return nullptr;
    return &it->second;
}

int MixerAudioBackend::ChannelOf(Voice voice) const {
    const Entry* e = Live(voice);
    return e ? e->channel : -1;
}

float MixerAudioBackend::ChannelVolume(Voice voice) const {
    const Entry* e = Live(voice);
    return e ? static_cast<float>(Mix_Volume(e->channel, -1)) / MIX_MAX_VOLUME : -1.f;
}

void MixerAudioBackend::Stop(Voice voice) {
    if (const Entry* e = Live(voice)) {
        Mix_HaltChannel(e->channel);
        channelOwner_[static_cast<size_t>(e->channel)] = kNoVoice;
    }
    voices_.erase(voice);
}

void MixerAudioBackend::Pause(Voice voice, double now) {
    if (!Live(voice) || !IsPlaying(voice, now)) return;
    Entry& e = voices_.at(voice);
    Mix_Pause(e.channel);
    e.playhead.Pause(now);
}

void MixerAudioBackend::Resume(Voice voice, double now) {
    if (!Live(voice)) return;
    Entry& e = voices_.at(voice);
    if (!e.playhead.paused()) return;
    Mix_Resume(e.channel);
    e.playhead.Resume(now);
}

void MixerAudioBackend::SetVolume(Voice voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = std::clamp(volume, 0.f, 1.f);
    if (Live(voice)) Mix_Volume(it->second.channel, ToMixVolume(volume));
}

void MixerAudioBackend::SetLoop(Voice voice, bool loop, double now) {
    if (!Live(voice)) return;
    Entry& e = voices_.at(voice);
    if (loop || !e.playhead.loop()) return;
    e.playhead.SetLoop(false, now);
    // Let the cycle under way play out, then halt.
    const double left = e.playhead.length() - e.playhead.Position(now);
    Mix_ExpireChannel(e.channel, std::max(1, static_cast<int>(std::lround(left * 1000.0))));
}

bool MixerAudioBackend::IsPlaying(Voice voice, double /*now*/) {
    const Entry* e = Live(voice);
    return e && !e->playhead.paused() && Mix_Playing(e->channel) != 0;
}

bool MixerAudioBackend::IsPaused(Voice voice) const {
    const Entry* e = Live(voice);
    return e && e->playhead.paused() && Mix_Playing(e->channel) != 0;
}

double MixerAudioBackend::Position(Voice voice, double now) const {
    const Entry* e = Live(voice);
    return e ? e->playhead.Position(now) : 0.0;
}

float MixerAudioBackend::Volume(Voice voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.f : it->second.volume;
}

}  // namespace engine
