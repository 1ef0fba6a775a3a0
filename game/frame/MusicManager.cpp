/*
 * Plays music and one-shot sounds by passing audio source handles between two lists. A play takes
 * a source from idle_, or adds one to the holder, and records it in soundList; the per-frame
 * CheckUpdate moves it back once it stops playing. Delayed sounds wait in later_ until that same
 * tick finds them due and hands them to PlaySound. SoundHolder comes first in whatever takes or
 * adds a source, because it empties both lists when the holder has died with its scene.
 */
#include "game/frame/MusicManager.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "game/frame/GameManager.h"
#include "game/frame/ResourcesLoad.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::Ref;

MusicManager::MusicManager() {
    GameManager::instance()->AddUpdateListener([this] { CheckUpdate(); });
}

void MusicManager::PlayBkMusic(const std::string& _name) {
    if (!bkMusic) {
        GameObject& obj = GameObject::Create("BkMusic");
        bkMusic = &obj.AddComponent<AudioSource>();
    }
    // The routine runs on the game manager, so it can outlast the scene that owns the source; it
    // therefore gets a handle to check after the load, not a pointer.
    GameManager::instance()->StartRoutine(LoadBkMusic(bkMusic, musicPath + _name));
}

engine::Routine MusicManager::LoadBkMusic(Ref<AudioSource> _audio, std::string _path) {
    auto request = engine::Resources::LoadAsync<AudioClip>(_path);
    co_await engine::AsyncOp(request);
    // The scene may have been left while the clip was loading.
    AudioSource* source = _audio.Get();
    if (!source) co_return;
    source->clip = request->assetAs<AudioClip>();
    // Read after the load, so a volume change made meanwhile still counts.
    source->volume = bkValue;
    source->loop = true;
    source->Play();
}

void MusicManager::PauseBkMusic() {
    if (bkMusic) bkMusic->Pause();
}

void MusicManager::StopBkMusic() {
    if (bkMusic) bkMusic->Stop();
}

void MusicManager::ChangeBkValue(float _value) {
    bkValue = _value;
    if (bkMusic) bkMusic->volume = _value;
}

float MusicManager::GetBkValue() const { return bkMusic ? bkMusic->volume : bkValue; }

GameObject& MusicManager::SoundHolder() {
    if (!soundObj) {
        soundObj = &GameObject::Create("Sound");
        // The sources waiting belonged to the holder of a scene now gone.
        idle_.clear();
        soundList.clear();
    }
    return *soundObj;
}

void MusicManager::PrepareSounds(size_t count) {
    GameObject& holder = SoundHolder();
    idle_.reserve(count);
    // Sources move between the two lists, so either may come to hold all of them. With 8 asked
    // for, 3 sounding and 2 idle, the loop adds 3.
    soundList.reserve(count);
    while (idle_.size() + soundList.size() < count) idle_.emplace_back(&holder.AddComponent<AudioSource>());
}

void MusicManager::PlaySound(const std::string& _name) {
    GameObject& holder = SoundHolder();
    AudioSource* source = nullptr;
    // Handles that read null are discarded until a live source turns up or the list runs out.
    while (!source && !idle_.empty()) {
        source = idle_.back().Get();
        idle_.pop_back();
    }
    if (!source) source = &holder.AddComponent<AudioSource>();
    path_.assign(musicPath).append(_name);
    source->clip = ResourcesLoad::instance().Load<AudioClip>(path_, false);
    source->volume = yxValue;
    source->loop = false;
    source->Play();
    soundList.emplace_back(source);
}

void MusicManager::PlaySoundAfter(const std::string& _name, double seconds) {
    later_.push_back({_name, engine::Time::unscaledTime() + seconds, &SoundHolder()});
}

double MusicManager::SoundLength(const std::string& _name) {
    path_.assign(musicPath).append(_name);
    const AudioClip* clip = ResourcesLoad::instance().Load<AudioClip>(path_, false);
    return clip ? clip->length() : 0.0;
}

void MusicManager::StopSound(AudioSource* _audioSource) {
    // The null check matters: a dead handle also reads null and would otherwise match a null
    // argument.
    auto it = std::find_if(soundList.begin(), soundList.end(),
                           [&](const Ref<AudioSource>& r) { return _audioSource && r.Get() == _audioSource; });
    if (it == soundList.end()) return;
    idle_.push_back(*it);
    soundList.erase(it);
    _audioSource->Stop();
    _audioSource->clip = nullptr;
}

void MusicManager::ChangeSoundValue(float _value) {
    yxValue = _value;
    for (auto& s : soundList)
        if (s) s->volume = _value;
}

void MusicManager::CheckUpdate() {
    // Due sounds in the order they were asked for; one whose scene is gone is dropped.
    const double now = engine::Time::unscaledTime();
    for (size_t i = 0; i < later_.size();) {
        if (later_[i].at > now) {
            ++i;
            continue;
        }
        // Copied because the entry is erased before PlaySound reads the name. The index stays put,
        // as the next entry has slid into its place.
        const Later due = later_[i];
        later_.erase(later_.begin() + static_cast<long>(i));
        if (due.holder && due.holder.SameHandle(soundObj)) PlaySound(due.name);
    }
    // Ended sounds give their sources back, to wait for the next sound.
    for (size_t i = soundList.size(); i-- > 0;) {
        // Walking from the back means an erase shifts only entries already checked. A destroyed
        // source is dropped without joining idle_.
        AudioSource* s = soundList[i].Get();
        if (s && s->isPlaying()) continue;
        if (s) {
            s->clip = nullptr;
            idle_.push_back(soundList[i]);
        }
        soundList.erase(soundList.begin() + static_cast<long>(i));
    }
}
