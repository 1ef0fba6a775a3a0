/*
 * Puts the player's settings in force and writes them to the preference store. Most live in the
 * part of the game that uses them, so the getters ask the duel rules, the pace, the motion or the
 * text scale; the rival and the volumes are read back from the store, and only the colour-blind
 * flag is held here. The setters apply a value, set its key and end in Store.
 */
#include "game/modes/PlayOptions.h"

#include <algorithm>

#include "engine/assets/Prefs.h"
#include "engine/ui/Text.h"
#include "game/duel/DuelMotion.h"
#include "game/duel/DuelPace.h"
#include "game/duel/DuelRules.h"
#include "game/duel/RulesTable.h"
#include "game/frame/MusicManager.h"
#include "game/modes/StoredJson.h"

using engine::Prefs;

namespace {
bool colourSafe = false;

// Called after the key is set, since it flushes the store. The raised revision is what makes
// RedrawStamp report a change.
void Store() {
    Prefs::Save();
    ++StoredJson::Revision();
}
}  // namespace

namespace {
// A mode's rules with the stored rival, where the mode has one.
DuelRules WithStoredRival(const DuelRules& rules) {
    // A mode that takes no rival gives nothing back here, and its rules stay as they are.
    const auto withRival = rules.WithRival(PlayOptions::Rival());
    return withRival ? *withRival : rules;
}
}  // namespace

void PlayOptions::Load() {
    // A stored name that fits no mode falls back to the classic rules, as does a missing one.
    const auto rules = DuelRules::FromName(Prefs::GetString(kRulesKey, DuelRules::Classic().Name()));
    DuelRules::SetCurrent(WithStoredRival(rules ? *rules : DuelRules::Classic()));
    DuelPace::SetQuick(Prefs::GetInt(kQuickTurnsKey, 0) != 0);
    colourSafe = Prefs::GetInt(kColourSafeKey, 0) != 0;
    DuelMotion::SetReduced(Prefs::GetInt(kReducedMotionKey, 0) != 0);
    engine::Text::SetSizeScale(Prefs::GetInt(kLargeTextKey, 0) != 0 ? kLargeTextScale : 1.f);
    MusicManager::GetInstance().ChangeBkValue(MusicVolume());
    MusicManager::GetInstance().ChangeSoundValue(SoundVolume());
}

const std::string& PlayOptions::Rules() { return DuelRules::Current().Name(); }

void PlayOptions::SetRules(const std::string& mode) {
    const auto rules = DuelRules::FromName(mode);
    if (!rules) return;
    DuelRules::SetCurrent(WithStoredRival(*rules));
    Prefs::SetString(kRulesKey, rules->Name());
    Store();
}

std::string PlayOptions::Rival() {
    // Relies on the rivals table having at least one row.
    const std::string first = RulesTable::Rivals().front().name;
    const std::string stored = Prefs::GetString(kRivalKey, first);
    return RulesTable::FindRival(stored) ? stored : first;
}

void PlayOptions::SetRival(const std::string& name) {
    if (!RulesTable::FindRival(name)) return;
    // The name must be set before the next line, because WithStoredRival reads it back from the
    // store.
    Prefs::SetString(kRivalKey, name);
    DuelRules::SetCurrent(WithStoredRival(DuelRules::Current()));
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

bool PlayOptions::ReducedMotion() { return DuelMotion::Reduced(); }

void PlayOptions::SetReducedMotion(bool on) {
    DuelMotion::SetReduced(on);
    Prefs::SetInt(kReducedMotionKey, on ? 1 : 0);
    Store();
}

// Worked out from the scale, so kLargeTextScale has to stay above 1.
bool PlayOptions::LargeText() { return engine::Text::SizeScale() > 1.f; }

void PlayOptions::SetLargeText(bool on) {
    engine::Text::SetSizeScale(on ? kLargeTextScale : 1.f);
    Prefs::SetInt(kLargeTextKey, on ? 1 : 0);
    Store();
}

float PlayOptions::MusicVolume() { return std::clamp(Prefs::GetFloat(kMusicKey, 1.f), 0.f, 1.f); }

void PlayOptions::SetMusicVolume(float volume) {
    // Clamped before it is used or stored: 1.5 becomes 1.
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
