#pragma once
#include <string>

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

    static std::string Key(const std::string& mode);  // "LastSip.Results.classic" ...
    static constexpr const char* kLastGameKey = "LastSip.LastGame";

    // Records every game as it ends (and the daily try's result).
    static void Install();

    // Each by the mode's name (`DuelRules::Name`).
    static Tally Of(const std::string& mode);
    static void Record(const std::string& mode, const GameRecord& game);
    // The last game played, if any, and its mode (the standard one if the record names none
    // the game knows).
    static bool LastGame(GameRecord& out, std::string& mode);

    // Lines for the menu and the end screens, in the current language.
    static std::string TallyLine(const std::string& mode);
    static std::string SummaryLine(const GameRecord& game);
    static std::string ShortSummary(const GameRecord& game);
    // "Racks verified" when the last game's record held against its commitments, else empty.
    static std::string VerifiedLine();
};
