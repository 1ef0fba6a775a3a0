#include "game/modes/PlayOptions.h"

#include <algorithm>

#include "engine/assets/Prefs.h"
#include "game/duel/DuelPace.h"
#include "game/duel/DuelRules.h"
#include "game/frame/MusicManager.h"
#include "game/modes/StoredJson.h"

using engine::Prefs;

namespace {
bool colourSafe = false;

void Store() {
    Prefs::Save();
    ++StoredJson::Revision();
}
}  // namespace

void PlayOptions::Load() {
    const auto rules = DuelRules::FromName(Prefs::GetString(kRulesKey, DuelRules::Classic().Name()));
    DuelRules::SetCurrent(rules ? *rules : DuelRules::Classic());
    DuelPace::SetQuick(Prefs::GetInt(kQuickTurnsKey, 0) != 0);
    colourSafe = Prefs::GetInt(kColourSafeKey, 0) != 0;
    MusicManager::GetInstance().ChangeBkValue(MusicVolume());
    MusicManager::GetInstance().ChangeSoundValue(SoundVolume());
}

const std::string& PlayOptions::Rules() { return DuelRules::Current().Name(); }

void PlayOptions::SetRules(const std::string& mode) {
    const auto rules = DuelRules::FromName(mode);
    if (!rules) return;
    DuelRules::SetCurrent(*rules);
    Prefs::SetString(kRulesKey, rules->Name());
    Store();
}

bool PlayOptions::QuickTurns() { return DuelPace::Quick(); }

void PlayOptions::SetQuickTurns(bool on) {
    DuelPace::SetQuick(on);
    Prefs::SetInt(kQuickTurnsKey, on ? 1 : 0);
    Store();
}

bool PlayOptions::ColourSafe() { return colourSafe; }

void PlayOptions::SetColourSafe(bool on) {
    colourSafe = on;
    Prefs::SetInt(kColourSafeKey, on ? 1 : 0);
    Store();
}

float PlayOptions::MusicVolume() { return std::clamp(Prefs::GetFloat(kMusicKey, 1.f), 0.f, 1.f); }

void PlayOptions::SetMusicVolume(float volume) {
    volume = std::clamp(volume, 0.f, 1.f);
    MusicManager::GetInstance().ChangeBkValue(volume);
    Prefs::SetFloat(kMusicKey, volume);
    Store();
}

float PlayOptions::SoundVolume() { return std::clamp(Prefs::GetFloat(kSoundKey, 1.f), 0.f, 1.f); }

void PlayOptions::SetSoundVolume(float volume) {
    volume = std::clamp(volume, 0.f, 1.f);
    MusicManager::GetInstance().ChangeSoundValue(volume);
    Prefs::SetFloat(kSoundKey, volume);
    Store();
}
