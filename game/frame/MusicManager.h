#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/frame/BaseManager.h"

namespace engine {
class AudioSource;
}

// One looping music track and any number of one-shot sounds, each on a source of its
// own while it sounds. A source whose sound has ended waits on the sound holder for the
// next one, so starting a sound makes nothing new once as many have sounded at once
// (PrepareSounds makes them ahead). Its sources belong to the scene they were made in and
// die with it.
class MusicManager : public BaseManager<MusicManager> {
public:
    MusicManager();

    const std::string musicPath = "Music/";
    engine::Ref<engine::AudioSource> bkMusic;
    float bkValue = 1.f;
    engine::Ref<engine::GameObject> soundObj;
    // The sounds started and not yet ended, each on a source of its own.
    std::vector<engine::Ref<engine::AudioSource>> soundList;
    float yxValue = 1.f;

    void PlayBkMusic(const std::string& _name);
    void PauseBkMusic();
    void StopBkMusic();
    void ChangeBkValue(float _value);
    // The music's volume, or the stored music volume while there is no music source.
    float GetBkValue() const;
    void PlaySound(const std::string& _name);
    // Makes the sound holder of this scene and `count` sources on it, waiting for sounds.
    void PrepareSounds(size_t count);
    // Plays the sound `seconds` of real time from now (the clock may stand still behind a
    // screen), unless the scene it was asked in has been left by then.
    void PlaySoundAfter(const std::string& _name, double seconds);
    // The clip's length in seconds, 0 when there is none.
    double SoundLength(const std::string& _name);
    void StopSound(engine::AudioSource* _audioSource);
    void ChangeSoundValue(float _value);

private:
    struct Later {
        std::string name;
        double at = 0.0;  // on the unscaled clock
        engine::Ref<engine::GameObject> holder;
    };
    std::vector<Later> later_;
    // Sources on the holder whose sound has ended, and the path of the clip asked for
    // (kept, so looking a clip up makes no new string).
    std::vector<engine::Ref<engine::AudioSource>> idle_;
    std::string path_;

    engine::GameObject& SoundHolder();

    engine::Routine LoadBkMusic(engine::Ref<engine::AudioSource> _audio, std::string _path);
    void CheckUpdate();
};
