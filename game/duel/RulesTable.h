#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/duel/DuelRules.h"

// Every number and name the rule modes differ by, as rows: the duel, the balance model,
// the menu, the results, the command line and the balance tool all read these. A new
// mode is a row of Modes(), a new rival personality a row of Rivals().
class RulesTable {
public:
    struct Mode {
        DuelRules rules;
        std::string zhName, enName;  // the menu's button and the results' lines
        std::string zhInfo, enInfo;  // the line under the buttons while the mode is chosen
    };
    // One level of a game; both modes play the same three.
    struct Level {
        // The cup count is drawn from cupsLow to cupsHigh; the mix follows (`RackDraw`).
        int cupsLow = 0, cupsHigh = 0;
        int pips = 0;        // both sides' at the start of the level
        int bandageCap = 0;  // the bandage heals up to this; 0: no cap
    };

    // The first is the standard rules, the default.
    static const std::vector<Mode>& Modes();
    static const Mode* FindMode(std::string_view name);
    static const std::vector<Level>& Levels();
    // The row of `level`, or nothing outside the game's levels.
    static const Level* LevelAt(int level);
    // The level whose win ends the game.
    static int LastLevel() { return static_cast<int>(Levels().size()) - 1; }
    static const std::vector<DuelRules::Rival>& Rivals();
    static const DuelRules::Rival* FindRival(std::string_view name);
};
