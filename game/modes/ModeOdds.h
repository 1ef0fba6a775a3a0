#pragma once
#include <string>

#include "game/duel/DuelRules.h"

// A mode's chance of a whole game for a careful player, from the exact balance model, in
// words ("about 1 in 9"). Careful means the best play with the items the mode hands out,
// and none from advertisements where a mode grants them without limit (Classic's items
// come at a tap: counting them, any game is won).
class ModeOdds {
public:
    static double CarefulWinRate(const DuelRules& rules);
    // "about 1 in N" / "约每 N 局赢 1 局", N the nearest whole number to 1 / p (at least 1).
    static std::string AboutOneIn(double p);
    // Both for the mode of that name, the model run once per mode and kept.
    static std::string CarefulOdds(const std::string& mode);
};
