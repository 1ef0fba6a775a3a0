/*
 * Draws a level's cups and works out the odds of that draw. Roll makes the poison flags; Deal
 * shuffles them into slots, then shuffles a separate showing order. Mixes runs the same Roll on
 * scripted dice and totals the chance of each mix.
 */
#include "game/duel/RackDraw.h"

#include <algorithm>

std::vector<bool> RackDraw::Roll(const RulesTable::Level& level, const Dice& dice) {
    const int count = dice(level.cupsLow, level.cupsHigh + 1);
    const int half = count / 2;
    std::vector<bool> poison;
    int extra = 0;
    for (int i = 0; i < count; ++i) {
        if (i == 0) {
            poison.push_back(false);
            continue;
        }
        // Thrown even once the water limit is reached, so a rack of n cups takes n - 1 coins
        // whatever they show.
        const int coin = dice(0, 2);
        if (coin == 0 && extra < half) {
            poison.push_back(false);
            ++extra;
        } else {
            poison.push_back(true);
        }
    }
    return poison;
}

RackDraw::Dealt RackDraw::Deal(const RulesTable::Level& level, const Dice& dice) {
    Dealt d;
    d.poison = Roll(level, dice);
    Shuffle(d.poison, dice);
    for (size_t i = 0; i < d.poison.size(); ++i) d.shown.push_back(i);
    Shuffle(d.shown, dice);
    return d;
}

std::vector<RackDraw::Mix> RackDraw::Mixes(const RulesTable::Level& level) {
    // Walk every sequence of dice faces in order, like an odometer: each run of the draw
    // follows `path` as far as it goes and takes the lowest face after that.
    std::vector<Mix> mixes;
    std::vector<int> path, faces;
    for (;;) {
        size_t at = 0;
        double chance = 1;
        faces.clear();
        const auto rack = Roll(level, [&](int low, int high) {
            const int n = std::max(1, high - low);
            if (at == path.size()) path.push_back(0);
            faces.push_back(n);
            chance /= n;
            return low + path[at++];
        });
        path.resize(at);
        const int poison = static_cast<int>(std::count(rack.begin(), rack.end(), true));
        const int water = static_cast<int>(rack.size()) - poison;
        auto same = std::find_if(mixes.begin(), mixes.end(),
                                 [&](const Mix& m) { return m.water == water && m.poison == poison; });
        // Several runs can end in one mix, so their chances add up. With cups from 3 to 4, a
        // three-cup run has chance 1/2 * 1/2 * 1/2 = 1/8, and three of the four such runs give two
        // water and one poison: 3/8.
        if (same == mixes.end()) {
            mixes.push_back(Mix{water, poison, chance});
        } else {
            same->chance += chance;
        }
        // Drops the trailing dice already on their last face and raises the one before: with two
        // faces each, {0, 0, 1} becomes {0, 1}, and the next run appends a 0.
        size_t next = path.size();
        while (next > 0 && path[next - 1] + 1 >= faces[next - 1]) --next;
        if (next == 0) break;
        ++path[next - 1];
        path.resize(next);
    }
    return mixes;
}
