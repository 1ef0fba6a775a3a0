#include "engine/media/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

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

// Compressed clips longer than this stream through SDL_mixer's one music stream instead
// of being decoded whole: 32 s of music is 5.6 MB of samples, and decoding it all holds
// up the start. WAV files are samples already and gain nothing.
constexpr double kStreamSeconds = 8.0;

// A clip made ready for the device: decoded into a chunk, or opened to stream, or both
// (a streamed clip that plays while the stream is taken). Freeing either after the
// device closed is allowed.
struct LoadedChunk {
    explicit LoadedChunk(uint64_t d) : device(d) {}
    ~LoadedChunk() {
        if (chunk) Mix_FreeChunk(chunk);
        if (music) Mix_FreeMusic(music);
    }
    LoadedChunk(const LoadedChunk&) = delete;
    LoadedChunk& operator=(const LoadedChunk&) = delete;
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    uint64_t device;
};

bool ShouldStream(const AudioClip& clip) {
    std::string ext = clip.file().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ogg" && clip.length() > kStreamSeconds;
}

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
    // Every clip of the game is mono, so the mix is too: decoded clips take half the
    // memory (float samples, one channel) and SDL spreads the mix over the speakers.
    if (Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, 1, 1024, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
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
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    voices_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

void MixerAudioBackend::Silence() {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    Mix_Pause(-1);
    SDL_PauseAudio(1);
}

std::shared_ptr<void> MixerAudioBackend::ChunkFor(AudioClip& clip, bool stream) {
    std::shared_ptr<LoadedChunk> loaded;
    if (clip.playable) loaded = std::static_pointer_cast<LoadedChunk>(clip.playable);
    if (!loaded || loaded->device != device_) {
        loaded = std::make_shared<LoadedChunk>(device_);
        clip.playable = loaded;
    }
    if (stream && !loaded->music) {
        loaded->music = Mix_LoadMUS(PathUtf8(clip.file()).c_str());
        if (!loaded->music)
            Log::Warningf("Audio: cannot stream {} ({}); decoding it", clip.file().string(), Mix_GetError());
    }
    if (stream && loaded->music) return loaded;
    if (!loaded->chunk) loaded->chunk = Mix_LoadWAV(PathUtf8(clip.file()).c_str());
    if (!loaded->chunk) {
        Log::Errorf("Audio: cannot decode {} ({}); the source stays silent", clip.file().string(), Mix_GetError());
        if (!loaded->music) clip.playable = nullptr;
        return nullptr;
    }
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
    // One clip streams at a time; another long one meanwhile is decoded like a short one.
    const bool stream = ShouldStream(clip) && !Live(music_);
    std::shared_ptr<void> chunk = ChunkFor(clip, stream);
    if (!chunk) return kNoVoice;
    auto* loaded = static_cast<LoadedChunk*>(chunk.get());
    Entry e;
    if (stream && loaded->music) {
        Mix_VolumeMusic(ToMixVolume(volume));
        // SDL_mixer's loop count is how many times it plays: once, or for ever.
        if (Mix_PlayMusic(loaded->music, loop ? -1 : 1) < 0) {
            Log::Errorf("Audio: cannot play {} ({})", clip.file().string(), Mix_GetError());
            return kNoVoice;
        }
        e.streamed = true;
    } else {
        const int ch = TakeChannel();
        if (ch < 0) {
            Log::Error("Audio: the mixer could not add a channel; the source stays silent");
            return kNoVoice;
        }
        Mix_Volume(ch, ToMixVolume(volume));
        if (Mix_PlayChannel(ch, loaded->chunk, loop ? -1 : 0) < 0) {
            Log::Errorf("Audio: cannot play {} ({})", clip.file().string(), Mix_GetError());
            return kNoVoice;
        }
        e.channel = ch;
    }
    const Voice voice = NewVoice();
    if (e.streamed)
        music_ = voice;
    else
        channelOwner_[static_cast<size_t>(e.channel)] = voice;
    e.playhead.Start(now, clip.length(), loop);
    e.volume = std::clamp(volume, 0.f, 1.f);
    e.chunk = std::move(chunk);
    voices_[voice] = std::move(e);
    return voice;
}

const MixerAudioBackend::Entry* MixerAudioBackend::Live(Voice voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return nullptr;
    if (it->second.streamed) return music_ == voice && Mix_PlayingMusic() ? &it->second : nullptr;
    if (it->second.channel < 0) return nullptr;
    if (channelOwner_[static_cast<size_t>(it->second.channel)] != voice) return nullptr;
    return &it->second;
}

int MixerAudioBackend::ChannelOf(Voice voice) const {
    const Entry* e = Live(voice);
    return e && !e->streamed ? e->channel : -1;
}

bool MixerAudioBackend::Streams(Voice voice) const {
    const Entry* e = Live(voice);
    return e && e->streamed;
}

float MixerAudioBackend::ChannelVolume(Voice voice) const {
    const Entry* e = Live(voice);
    if (!e) return -1.f;
    return static_cast<float>(e->streamed ? Mix_VolumeMusic(-1) : Mix_Volume(e->channel, -1)) / MIX_MAX_VOLUME;
}

void MixerAudioBackend::Stop(Voice voice) {
    if (const Entry* e = Live(voice)) {
        if (e->streamed) {
            Mix_HaltMusic();
            music_ = kNoVoice;
        } else {
            Mix_HaltChannel(e->channel);
            channelOwner_[static_cast<size_t>(e->channel)] = kNoVoice;
        }
    }
    voices_.erase(voice);
}

void MixerAudioBackend::Pause(Voice voice, double now) {
    if (!Live(voice) || !IsPlaying(voice, now)) return;
    Entry& e = voices_.at(voice);
    if (e.streamed)
        Mix_PauseMusic();
    else
        Mix_Pause(e.channel);
    e.playhead.Pause(now);
}

void MixerAudioBackend::Resume(Voice voice, double now) {
    if (!Live(voice)) return;
    Entry& e = voices_.at(voice);
    if (!e.playhead.paused()) return;
    if (e.streamed)
        Mix_ResumeMusic();
    else
        Mix_Resume(e.channel);
    e.playhead.Resume(now);
}

void MixerAudioBackend::SetVolume(Voice voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = std::clamp(volume, 0.f, 1.f);
    if (!Live(voice)) return;
    if (it->second.streamed)
        Mix_VolumeMusic(ToMixVolume(volume));
    else
        Mix_Volume(it->second.channel, ToMixVolume(volume));
}

void MixerAudioBackend::SetLoop(Voice voice, bool loop, double now) {
    if (!Live(voice)) return;
    Entry& e = voices_.at(voice);
    if (loop || !e.playhead.loop()) return;
    e.playhead.SetLoop(false, now);
    // Let the cycle under way play out, then halt.
    const double left = e.playhead.length() - e.playhead.Position(now);
    if (e.streamed)
        e.haltAt = now + left;  // the stream has no timer; playing checks look at the clock
    else
        Mix_ExpireChannel(e.channel, std::max(1, static_cast<int>(std::lround(left * 1000.0))));
}

bool MixerAudioBackend::IsPlaying(Voice voice, double now) {
    const Entry* e = Live(voice);
    if (!e || e->playhead.paused()) return false;
    if (!e->streamed) return Mix_Playing(e->channel) != 0;
    if (e->haltAt >= 0.0 && now >= e->haltAt) {
        Mix_HaltMusic();
        return false;
    }
    return true;
}

bool MixerAudioBackend::IsPaused(Voice voice) const {
    const Entry* e = Live(voice);
    return e && e->playhead.paused() && (e->streamed || Mix_Playing(e->channel) != 0);
}

double MixerAudioBackend::Position(Voice voice, double now) const {
    const Entry* e = Live(voice);
    return e ? e->playhead.Position(now) : 0.0;
}

float MixerAudioBackend::Volume(Voice voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.f : it->second.volume;
}

void MixerAudioBackend::Suspend(bool suspended) {
    if (suspended) {
        for (int ch = 0; ch < static_cast<int>(channelOwner_.size()); ++ch)
            if (Mix_Playing(ch) && !Mix_Paused(ch)) {
                Mix_Pause(ch);
                suspendedChannels_.push_back(ch);
            }
        return;
    }
    for (int ch : suspendedChannels_) Mix_Resume(ch);
    suspendedChannels_.clear();
}

}  // namespace engine
