#pragma once

namespace engine {

class AudioBackend;

enum class AudioMode { Silent, Device };

// Start-up switches for sound and video, for the program and for tests.
class Media {
public:
    // Registers the loaders behind Resources::Load<AudioClip> (.ogg, .wav) and
    // Resources::Load<VideoClip> (.ogv). Safe to call more than once.
    static void InstallLoaders();

    // Chooses the audio backend for what follows. Sources playing on the previous backend
    // read as stopped. Device keeps time at once, and sounds once OpenAudioDevice has
    // found a device: probing for one can take a tenth of a second, which the first
    // frame should not wait for.
    static void UseAudio(AudioMode mode);
    // Opens the sound device of the Device backend: at once, or on a thread whose outcome
    // a later Update takes up. What plays meanwhile joins where it has got to. With no
    // device, one log line and silence (the mode turns Silent). Returns the mode now.
    static AudioMode OpenAudioDevice(bool background);
    // Silent, or Device (opening, or open).
    static AudioMode audioMode();
    // The backend in use (silent until UseAudio chooses another).
    static AudioBackend& Audio();
    // Once a frame, on the main thread, after the world's step.
    static void Update();

    // Whether video players turn decoded frames into pictures. Off, a player still keeps
    // time and fires its end event on time, but reads no frames.
    static void SetVideoDecoding(bool on);
    static bool videoDecoding();

    // Holds all sound still while the window is away, and lets it carry on.
    static void Suspend(bool suspended);
    // Closes the audio device; the end of the run.
    static void Shutdown();
    // The end of the process: silences the device and leaves it open for the exit to
    // take, and a device still being probed for to the exit too, instead of waiting for
    // the audio thread (tens of milliseconds of a closing window doing nothing).
    static void ShutdownForExit();
};

}  // namespace engine
