#pragma once
#include <string>

#include "game/record/DuelRecord.h"

// A share code pasted on the menu's Replays sheet starts the game it names, as --share
// does: its rules and rival (stored like the menu's choice), its players, and its racks
// from the day (today's is the day's one try; another past day's is played uncounted),
// the game seed, or the seed.
class SharedGame {
public:
    // Hooks the Replays sheet's "Paste code".
    static void Install();
    // Puts the code's game in force and goes to the duel; false, with the one-line reason
    // to show in the current language, when it cannot be played.
    static bool Play(const DuelRecord::Shared& code, std::string& why);
};
