#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The few decisions where the rule modes differ, asked by the level controller, the
// opponent and the HUD. Classic is the game as it always played; the balance model reads
// the same object, so a change here shows in its figures and in the test that holds them.
class DuelRules {
public:
    enum class Mode { Classic, Fair };

    Mode mode = Mode::Classic;
    // Racks of a level open by turns, the first with the player unless the rival opens levels.
    bool alternateFirstDrinker = false;
    bool rivalOpensLevel = false;
    // An empty item asks for an advertisement; the item comes only with the host's
    // AddLoupe / AddBandage callback, at most this many of each per level.
    bool itemsOnWatchedAd = false;
    int adLoupesPerLevel = 0;
    int adBandagesPerLevel = 0;
    // The rival looks at his pick this often per level and puts a poisoned one back.
    int rivalLoupesPerLevel = 0;
    // He looks only when the standing poison outnumbers the water by at least this much.
    int rivalLookMargin = 0;
    // The Fair duel rival's personality (game/rival), empty in Classic, and his hesitation
    // before a pick when every standing cup may be poison (duel seconds).
    std::string rival;
    float rivalHesitation = 0.f;

    static DuelRules Classic();
    static DuelRules Fair();
    static std::optional<DuelRules> FromName(const std::string& name);  // "classic" | "fair"
    // Fair duel with this rival (a name from RivalPersona::All); nothing for an unknown one.
    static std::optional<DuelRules> FairWith(const std::string& rival);
    const char* Name() const;

    // Whether the rack with this number (0 for a level's first) opens with the player.
    bool PlayerDrinksFirst(int rackInLevel) const;
    // Whether the rival uses a magnifier on his pick, given the standing mix.
    bool RivalLooks(int loupesLeft, int water, int poison) const;

    // The rules the next duel plays by; Classic unless the menu or the command line chose.
    static const DuelRules& Current();
    static void SetCurrent(const DuelRules& rules);
};
