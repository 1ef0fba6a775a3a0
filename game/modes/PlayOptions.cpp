#include "game/modes/PlayOptions.h"

#include <algorithm>

#include "engine/assets/Prefs.h"
#include "game/duel/DuelPace.h"
#include "game/frame/MusicManager.h"
#include "game/modes/StoredJson.h"
#include "game/rival/RivalPersona.h"

using engine::Prefs;

namespace {
bool colourSafe = false;

void Store() {
    Prefs::Save();
    ++StoredJson::Revision();
}
}  // namespace

namespace {
// The rules of a mode, Fair duel with the stored rival.
DuelRules RulesOf(DuelRules::Mode mode) {
    if (mode != DuelRules::Mode::Fair) return DuelRules::Classic();
    const auto fair = DuelRules::FairWith(PlayOptions::Rival());
    return fair ? *fair : DuelRules::Fair();
}
}  // namespace

void PlayOptions::Load() {
    const auto rules = DuelRules::FromName(Prefs::GetString(kRulesKey, "classic"));
    DuelRules::SetCurrent(RulesOf(rules ? rules->mode : DuelRules::Mode::Classic));
    DuelPace::SetQuick(Prefs::GetInt(kQuickTurnsKey, 0) != 0);
    colourSafe = Prefs::GetInt(kColourSafeKey, 0) != 0;
    MusicManager::GetInstance().ChangeBkValue(MusicVolume());
    MusicManager::GetInstance().ChangeSoundValue(SoundVolume());
}

DuelRules::Mode PlayOptions::Rules() { return DuelRules::Current().mode; }

void PlayOptions::SetRules(DuelRules::Mode mode) {
    const DuelRules rules = RulesOf(mode);
    DuelRules::SetCurrent(rules);
    Prefs::SetString(kRulesKey, rules.Name());
    Store();
}

std::string PlayOptions::Rival() {
    const std::string stored = Prefs::GetString(kRivalKey, RivalPersona::Default().name);
    return RivalPersona::Find(stored) ? stored : RivalPersona::Default().name;
}

void PlayOptions::SetRival(const std::string& name) {
    if (!RivalPersona::Find(name)) return;
    Prefs::SetString(kRivalKey, name);
    if (DuelRules::Current().mode == DuelRules::Mode::Fair) DuelRules::SetCurrent(RulesOf(DuelRules::Mode::Fair));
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
