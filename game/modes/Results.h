#pragma once
#include <string>

#include "game/duel/DuelRules.h"

// How a whole game ended, as the results and the daily challenge keep it.
struct GameRecord {
    bool won = false;
    int level = 0;     // 0 to 2: the level reached
    int pipsLeft = 0;  // the player's on a win, the rival's on a loss
    int cupsDrunk = 0;
    int poisonDodged = 0;
    int itemsUsed = 0;
    bool daily = false;
};

// Games played and won, best level, current and best win streak, per rule mode, and the
// last game's summary; each a small JSON text under a key of our own.
class Results {
public:
    struct Tally {
        int played = 0;
        int won = 0;
        int bestLevel = 0;  // 1 to 3 once a game was played
        int streak = 0;
        int bestStreak = 0;
    };

    static std::string Key(DuelRules::Mode mode);  // "LastSip.Results.classic" ...
    static constexpr const char* kLastGameKey = "LastSip.LastGame";

    // Records every game as it ends (and the daily try's result).
    static void Install();

    static Tally Of(DuelRules::Mode mode);
    static void Record(DuelRules::Mode mode, const GameRecord& game);
    // The last game played, if any.
    static bool LastGame(GameRecord& out, DuelRules::Mode& mode);

    // Lines for the menu and the end screens, in the current language.
    static std::string TallyLine(DuelRules::Mode mode);
    static std::string SummaryLine(const GameRecord& game);
    static std::string ShortSummary(const GameRecord& game);
    // "Racks verified" when the last game's record held against its commitments, else empty.
    static std::string VerifiedLine();
};
