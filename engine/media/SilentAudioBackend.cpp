/*
 * Starts a clip by giving the clock a new voice and the clip's length, not its samples.
 */
#include "engine/media/SilentAudioBackend.h"

#include "engine/media/AudioClip.h"

namespace engine {

AudioBackend::Voice SilentAudioBackend::Start(AudioClip& clip, float volume, bool loop, double now) {
    const Voice voice = NewVoice();
    clock_.Start(voice, clip.length(), volume, loop, now);
    return voice;
}

}  // namespace engine
