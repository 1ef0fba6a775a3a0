#pragma once
#include <string>

// The player's own settings, kept in the preference store under keys of our own and put
// in force at start: the rule mode, quick turns, the colour-blind-safe look and the two
// volumes.
class PlayOptions {
public:
    static constexpr const char* kRulesKey = "LastSip.Rules";
    static constexpr const char* kQuickTurnsKey = "LastSip.QuickTurns";
    static constexpr const char* kColourSafeKey = "LastSip.ColourSafe";
    static constexpr const char* kMusicKey = "LastSip.MusicVolume";
    static constexpr const char* kSoundKey = "LastSip.SoundVolume";

    // Reads every setting and applies it (the volumes once the music manager is up).
    static void Load();

    // The chosen rule mode's name; one the rules table does not know is ignored.
    static const std::string& Rules();
    static void SetRules(const std::string& mode);
    static bool QuickTurns();
    static void SetQuickTurns(bool on);
    static bool ColourSafe();
    static void SetColourSafe(bool on);
    static float MusicVolume();
    static void SetMusicVolume(float volume);
    static float SoundVolume();
    static void SetSoundVolume(float volume);
};
