#include "engine/media/DeviceAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include "engine/core/Log.h"
#include "engine/media/AudioClip.h"
#include "engine/media/ClipReader.h"
#include "engine/media/ClipSamples.h"
#include "engine/media/VoiceMix.h"

namespace engine {
namespace {

// A device block: 23 ms at 44.1 kHz, the latency of a tap.
constexpr Uint16 kBlock = 1024;

bool g_taken = false;  // one backend has the device (SDL's driver is one per process)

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

// Starts SDL's audio driver and opens the default device, paused, playing `mix`; 0 with
// SDL's reason in `error` when none opens. The driver is started on its own rather than
// through SDL_InitSubSystem, whose counts are not safe beside the main thread's.
SDL_AudioDeviceID OpenSdlDevice(VoiceMix* mix, std::string& error) {
    QuietAlsa();
    if (SDL_AudioInit(nullptr) != 0) {
        error = SDL_GetError();
        return 0;
    }
    // Float, so the limiter after the mix sees the true peaks; mono as every clip is.
    // SDL converts to whatever the device wants.
    SDL_AudioSpec want{};
    want.freq = ClipSamples::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = kBlock;
    want.callback = &VoiceMix::Callback;
    want.userdata = mix;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        error = SDL_GetError();
        SDL_AudioQuit();
    }
    return id;
}

}  // namespace

struct DeviceAudioBackend::Probe {
    // An SDL thread rather than a std::thread: SDL frees what it keeps per thread (its
    // error text) only when one of its own ends.
    SDL_Thread* thread = nullptr;
    std::atomic<bool> done{false};
    SDL_AudioDeviceID device = 0;  // written before `done`, read after
    std::string error;
    VoiceMix* mix = nullptr;

    void Run() {
        device = OpenSdlDevice(mix, error);
        done.store(true, std::memory_order_release);
    }
    void Join() {
        if (thread) SDL_WaitThread(thread, nullptr);
        thread = nullptr;
    }
};

DeviceAudioBackend::DeviceAudioBackend() : mix_(std::make_unique<VoiceMix>(ClipSamples::kRate)) {}

DeviceAudioBackend::~DeviceAudioBackend() {
    if (probe_) {
        probe_->Join();
        deviceId_ = probe_->device;
    }
    if (deviceId_ != 0) {
        // Stops the device's thread, the mix's only other user, before the mix goes.
        SDL_CloseAudioDevice(deviceId_);
        SDL_AudioQuit();
    }
    if (holdsDriver_) g_taken = false;
}

void DeviceAudioBackend::OpenDevice(bool background, double now) {
    if (device_ != Device::Closed) return;
    if (g_taken) {
        device_ = Device::Failed;
        deviceError_ = "another backend has the sound device";
        Log::Warningf("Audio: no sound device could be opened ({}); playing silently", deviceError_);
        return;
    }
    g_taken = holdsDriver_ = true;
    device_ = Device::Opening;
    probe_ = std::make_unique<Probe>();
    probe_->mix = mix_.get();
    if (background) {
        // The probe and the mix outlive the thread: the destructor waits for it, and the
        // exit leaves both behind.
        probe_->thread = SDL_CreateThread(
            [](void* probe) {
                static_cast<Probe*>(probe)->Run();
                return 0;
            },
            "audio probe", probe_.get());
        if (probe_->thread) return;
        // No threads (the browser's SDL has none, and its audio opens without probing).
    }
    probe_->Run();
    FinishOpening(now);
}

void DeviceAudioBackend::Update(double now) {
    if (device_ == Device::Opening && probe_->done.load(std::memory_order_acquire)) FinishOpening(now);
}

void DeviceAudioBackend::FinishOpening(double now) {
    probe_->Join();  // finished already: returns at once
    deviceId_ = probe_->device;
    deviceError_ = probe_->error;
    probe_.reset();
    if (deviceId_ == 0) {
        device_ = Device::Failed;
        Log::Warningf("Audio: no sound device could be opened ({}); playing silently", deviceError_);
        return;
    }
    device_ = Device::Open;
    // What has been playing meanwhile joins where it has got to.
    for (const auto& [voice, entry] : clock_.voices())
        if (!entry.playhead.Finished(now)) Mix(voice, entry, samples_.at(voice), now);
    SDL_PauseAudioDevice(deviceId_, suspended_ ? 1 : 0);
}

bool DeviceAudioBackend::Mix(Voice voice, const VoiceClock::Entry& entry, const std::shared_ptr<ClipSamples>& samples,
                             double now) {
    std::string error;
    std::unique_ptr<ClipReader> reader;
    if (samples->Load(error)) reader = ClipReader::Open(samples, error);
    if (!reader) {
        Log::Errorf("Audio: cannot decode {} ({}); the source stays silent", samples->file().string(), error);
        return false;
    }
    reader->Seek(static_cast<int64_t>(std::llround(entry.playhead.Position(now) * ClipSamples::kRate)));
    mix_->Add(voice, std::move(reader), entry.volume, entry.playhead.loop(), entry.playhead.paused());
    return true;
}

AudioBackend::Voice DeviceAudioBackend::Start(AudioClip& clip, float volume, bool loop, double now) {
    auto samples = std::static_pointer_cast<ClipSamples>(clip.playable);
    if (!samples) {
        samples = std::make_shared<ClipSamples>(clip);
        clip.playable = samples;
    }
    const Voice voice = NewVoice();
    const VoiceClock::Entry& entry = clock_.Start(voice, clip.length(), volume, loop, now);
    if (device_ == Device::Open && !Mix(voice, entry, samples, now)) {
        clock_.Stop(voice);
        return kNoVoice;
    }
    samples_.emplace(voice, std::move(samples));
    return voice;
}

void DeviceAudioBackend::Stop(Voice voice) {
    clock_.Stop(voice);
    samples_.erase(voice);
    // The reader (a stream's decoder) is freed here, outside the mix's lock.
    mix_->Remove(voice);
}

void DeviceAudioBackend::Pause(Voice voice, double now) {
    if (clock_.Pause(voice, now)) mix_->SetPaused(voice, true);
}

void DeviceAudioBackend::Resume(Voice voice, double now) {
    if (clock_.Resume(voice, now)) mix_->SetPaused(voice, false);
}

void DeviceAudioBackend::SetVolume(Voice voice, float volume) {
    if (clock_.SetVolume(voice, volume)) mix_->SetVolume(voice, clock_.Volume(voice));
}

void DeviceAudioBackend::SetLoop(Voice voice, bool loop, double now) {
    if (clock_.SetLoop(voice, loop, now)) mix_->SetLoop(voice, loop);
}

void DeviceAudioBackend::Suspend(bool suspended) {
    suspended_ = suspended;
    if (deviceId_ != 0) SDL_PauseAudioDevice(deviceId_, suspended ? 1 : 0);
}

void DeviceAudioBackend::LeaveForExit() {
    if (deviceId_ != 0) SDL_PauseAudioDevice(deviceId_, 1);
    // The process ends before the probe would have to be waited for.
    if (probe_ && probe_->thread) {
        SDL_DetachThread(probe_->thread);
        probe_->thread = nullptr;
    }
}

}  // namespace engine
