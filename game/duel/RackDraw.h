#pragma once
#include <algorithm>
#include <cstddef>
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

    // A rack as the table deals it: rolled, its cups shuffled into their slots, and the
    // order they are presented in shuffled apart from that, so the presentation shows the
    // mix and nothing about which slot holds poison. Everything on `dice`, in that order.
    struct Dealt {
        std::vector<bool> poison;   // slot order, true for poison
        std::vector<size_t> shown;  // the slots in the order they are presented
    };
    static Dealt Deal(const RulesTable::Level& level, const Dice& dice);

    // Fisher-Yates on `dice`.
    template <typename T>
    static std::vector<T>& Shuffle(std::vector<T>& bag, const Dice& dice) {
        for (size_t i = bag.size(); i > 1; --i) {
            const size_t j = static_cast<size_t>(dice(0, static_cast<int>(i)));
            std::iter_swap(bag.begin() + static_cast<std::ptrdiff_t>(i - 1),
                           bag.begin() + static_cast<std::ptrdiff_t>(j));
        }
        return bag;
    }

    struct Mix {
        int water = 0, poison = 0;
        double chance = 0;
    };
    // Every mix the draw can give, with its chance.
    static std::vector<Mix> Mixes(const RulesTable::Level& level);
};
