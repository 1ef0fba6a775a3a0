#pragma once

namespace engine {

class AudioBackend;

enum class AudioMode { Silent, Mixer };

// Start-up switches for sound and video, for the program and for tests.
class Media {
public:
    // Registers the loaders behind Resources::Load<AudioClip> (.ogg, .wav) and
    // Resources::Load<VideoClip> (.ogv). Safe to call more than once.
    static void InstallLoaders();

    // Chooses the audio backend for what follows. The mixer falls back to silent, with one
    // log line, when no audio device opens. Returns the mode now in use. Sources playing
    // on the previous backend read as stopped.
    static AudioMode UseAudio(AudioMode mode);
    static AudioMode audioMode();
    // The backend in use (silent until UseAudio chooses another).
    static AudioBackend& Audio();

    // Whether video players turn decoded frames into pictures. Off, a player still keeps
    // time and fires its end event on time, but reads no frames.
    static void SetVideoDecoding(bool on);
    static bool videoDecoding();

    // Holds all sound still while the window is away, and lets it carry on.
    static void Suspend(bool suspended);
    // Closes the audio device; the end of the run.
    static void Shutdown();
    // The end of the process: silences the device and leaves it open for the exit to
    // take, instead of waiting for the audio thread to drain its buffers and finish
    // (tens of milliseconds of a closing window doing nothing).
    static void ShutdownForExit();
};

}  // namespace engine
