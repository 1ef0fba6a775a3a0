#pragma once
#include <string>

#include "game/duel/DuelRules.h"

// The player's own settings, kept in the preference store under keys of our own and put
// in force at start: the rule mode and the Fair duel's rival, quick turns, the colour-blind-safe look and the two
// volumes.
class PlayOptions {
public:
    static constexpr const char* kRulesKey = "LastSip.Rules";
    static constexpr const char* kQuickTurnsKey = "LastSip.QuickTurns";
    static constexpr const char* kColourSafeKey = "LastSip.ColourSafe";
    static constexpr const char* kMusicKey = "LastSip.MusicVolume";
    static constexpr const char* kSoundKey = "LastSip.SoundVolume";
    static constexpr const char* kRivalKey = "LastSip.Rival";

    // Reads every setting and applies it (the volumes once the music manager is up).
    static void Load();

    static DuelRules::Mode Rules();
    static void SetRules(DuelRules::Mode mode);
    // The Fair duel rival's personality (a name from RivalPersona::All).
    static std::string Rival();
    static void SetRival(const std::string& name);
    static bool QuickTurns();
    static void SetQuickTurns(bool on);
    static bool ColourSafe();
    static void SetColourSafe(bool on);
    static float MusicVolume();
    static void SetMusicVolume(float volume);
    static float SoundVolume();
    static void SetSoundVolume(float volume);
};
