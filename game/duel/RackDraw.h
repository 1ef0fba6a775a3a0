#pragma once
#include <functional>
#include <vector>

#include "game/duel/RulesTable.h"

// How a level's rack is drawn: the cup count, then the first cup water and each further
// one water on a coin's 0 until half the count is reached, so every rack holds both.
// The level controller rolls it on its dice; the balance model runs the very same draw
// over every outcome of the dice.
class RackDraw {
public:
    // Lower bound included, upper bound excluded.
    using Dice = std::function<int(int minInclusive, int maxExclusive)>;
    // The cups in the order drawn, true for poison.
    static std::vector<bool> Roll(const RulesTable::Level& level, const Dice& dice);

    struct Mix {
        int water = 0, poison = 0;
        double chance = 0;
    };
    // Every mix the draw can give, with its chance.
    static std::vector<Mix> Mixes(const RulesTable::Level& level);
};
