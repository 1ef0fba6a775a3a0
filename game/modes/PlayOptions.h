#pragma once
#include <string>

// The player's own settings, kept in the preference store under keys of our own and put
// in force at start: the rule mode and its rival, quick turns, the colour-blind-safe look,
// reduced motion, larger text and the two volumes.
class PlayOptions {
public:
    static constexpr const char* kRulesKey = "LastSip.Rules";
    static constexpr const char* kQuickTurnsKey = "LastSip.QuickTurns";
    static constexpr const char* kColourSafeKey = "LastSip.ColourSafe";
    static constexpr const char* kMusicKey = "LastSip.MusicVolume";
    static constexpr const char* kSoundKey = "LastSip.SoundVolume";
    static constexpr const char* kReducedMotionKey = "LastSip.ReducedMotion";
    static constexpr const char* kLargeTextKey = "LastSip.LargeText";
    // How much larger every label is drawn with the larger-text setting.
    static constexpr float kLargeTextScale = 1.2f;
    static constexpr const char* kRivalKey = "LastSip.Rival";

    // Reads every setting and applies it (the volumes once the music manager is up).
    static void Load();

    // The chosen rule mode's name; one the rules table does not know is ignored.
    static const std::string& Rules();
    static void SetRules(const std::string& mode);
    // The rival a mode with one plays with (a row of RulesTable::Rivals(); the first when
    // the stored name is none of them).
    static std::string Rival();
    static void SetRival(const std::string& name);
    static bool QuickTurns();
    static void SetQuickTurns(bool on);
    static bool ColourSafe();
    static void SetColourSafe(bool on);
    static bool ReducedMotion();
    static void SetReducedMotion(bool on);
    static bool LargeText();
    static void SetLargeText(bool on);
    static float MusicVolume();
    static void SetMusicVolume(float volume);
    static float SoundVolume();
    static void SetSoundVolume(float volume);
};
