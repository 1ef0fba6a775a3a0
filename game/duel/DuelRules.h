#pragma once
#include <optional>
#include <string>

// The few decisions where the rule modes differ, asked by the level controller, the
// opponent and the HUD. Each mode's values are a row of `RulesTable`; the balance model
// reads the same object, so a change there shows in its figures and in the test that
// holds them.
class DuelRules {
public:
    // A rival personality. His pick is blind among the standing cups; what he looks at
    // comes from these numbers alone, never from the hidden contents.
    struct Rival {
        std::string name;    // "steady"
        std::string zh, en;  // one line about him
        // He looks at his pick this often per level and puts a poisoned one back ...
        int loupesPerLevel = 0;
        // ... when the standing poison outnumbers the water by at least this much.
        int lookMargin = 0;
        std::string zhName, enName;  // as the menu names him
        // His tell: seconds of the duel's pace he hesitates before a pick when every
        // standing cup may be poison, less as his odds improve; 0 for one who never does.
        float hesitation = 0.f;

        // The pause before a pick with this mix standing: his own odds, never the contents.
        float HesitationFor(int water, int poison) const;
    };

    std::string name = "classic";  // the mode's name on the command line and in the store
    // Racks of a level open by turns, the first with the player unless the rival opens levels.
    bool alternateFirstDrinker = false;
    bool rivalOpensLevel = false;
    // An empty item asks for an advertisement; the item comes only with the host's
    // AddLoupe / AddBandage callback, at most this many of each per level. A granted item
    // is the player's until used, across levels.
    bool itemsOnWatchedAd = false;
    int adLoupesPerLevel = 0;
    int adBandagesPerLevel = 0;
    // The switch makes the rival open a rack in the player's stead this often a game,
    // before its first drink or look (0: the switch only changes the light, as ever).
    int passesPerGame = 0;
    // Nobody by default: a rival who never looks.
    Rival rival;

    // The standard rules, the table's first mode.
    static DuelRules Classic();
    // The table's mode of that name, if there is one.
    static std::optional<DuelRules> FromName(const std::string& name);
    const std::string& Name() const { return name; }
    // These rules with the rival of that name (a row of RulesTable::Rivals()); nothing for
    // an unknown one or for a mode with no rival to choose.
    std::optional<DuelRules> WithRival(const std::string& rivalName) const;

    // Whether the rack with this number (0 for a level's first) opens with the player.
    bool PlayerDrinksFirst(int rackInLevel) const;
    // Whether the rival uses a magnifier on his pick, given the standing mix.
    bool RivalLooks(int loupesLeft, int water, int poison) const;

    // The rules the next duel plays by; Classic unless the menu or the command line chose.
    static const DuelRules& Current();
    static void SetCurrent(const DuelRules& rules);
};
