#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/media/AudioBackend.h"
#include "engine/media/Playhead.h"

namespace engine {

class Limiter;

// The window's backend: SDL2_mixer, one mixer channel per playing voice with its own
// volume; the channel count grows when every channel is busy. The mix is summed in float
// and limited to just under -1 dBFS on its way to the device. A clip is decoded into a
// mixer chunk on its first play and kept on the clip. Only one can be open at a time.
class MixerAudioBackend final : public AudioBackend {
public:
    // Opens the default audio device; nullptr, with SDL's reason in `error`, when none opens.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    std::string_view Name() const override { return "mixer"; }

    Voice Start(AudioClip& clip, float volume, bool loop, double now) override;
    void Stop(Voice voice) override;
    void Pause(Voice voice, double now) override;
    void Resume(Voice voice, double now) override;
    void SetVolume(Voice voice, float volume) override;
    // Looping off lets the current cycle finish. SDL_mixer cannot extend a chunk that is
    // already playing once, so looping on takes effect at the next Start.
    void SetLoop(Voice voice, bool loop, double now) override;

    // Asks the mixer: a voice ends when its channel has played out, not by the clock.
    bool IsPlaying(Voice voice, double now) override;
    bool IsPaused(Voice voice) const override;
    double Position(Voice voice, double now) const override;
    float Volume(Voice voice) const override;
    size_t VoiceCount() const override { return voices_.size(); }
    void Suspend(bool suspended) override;

    // Stops every sound and pauses the device, which stays open.
    void Silence();
    // Mixer channels allocated now.
    int ChannelCount() const { return static_cast<int>(channelOwner_.size()); }
    // The mixer channel a voice plays on, or -1 once it has lost it or when it streams.
    int ChannelOf(Voice voice) const;
    // Whether a voice plays on the music stream (long compressed clips do, one at a time).
    bool Streams(Voice voice) const;
    // The volume the mixer channel (or stream) of a voice has now, 0..1 (-1 without one).
    float ChannelVolume(Voice voice) const;

private:
    explicit MixerAudioBackend(uint64_t device);
    // SDL_mixer's post-mix hook, on the audio thread: the only user of the limiter.
    static void LimitMix(void* self, uint8_t* stream, int len);
    struct Entry {
        int channel = -1;
        Playhead playhead;
        float volume = 1.f;
        std::shared_ptr<void> chunk;  // keeps the decoded clip alive while it plays
        bool streamed = false;        // on the music stream, not a channel
        double haltAt = -1.0;         // a stream told to stop looping ends then
    };
    // The clip ready to play: opened to stream when `stream`, else decoded.
    std::shared_ptr<void> ChunkFor(AudioClip& clip, bool stream);
    int TakeChannel();
    // The entry, if the voice still holds its channel.
    const Entry* Live(Voice voice) const;

    uint64_t device_;  // which opening of the device; chunks are decoded for one
    std::unordered_map<Voice, Entry> voices_;
    std::vector<Voice> channelOwner_;
    Voice music_ = kNoVoice;  // the voice on SDL_mixer's one music stream
    // Channels this backend paused for a suspension, to resume only those.
    std::vector<int> suspendedChannels_;
    std::unique_ptr<Limiter> limiter_;
    int channels_ = 2;
};

}  // namespace engine
