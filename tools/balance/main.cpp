// Prints each rule mode's chance of winning a whole game, computed exactly over rack
// states, for a random player, a perfect one and the autoplay bot.
#include <cstdio>

#include "game/duel/BalanceModel.h"
#include "game/duel/RulesTable.h"

int main() {
    std::printf("%-8s %10s %16s %18s %10s\n", "rules", "random", "perfect+items", "perfect, no ads", "bot");
    for (const RulesTable::Mode& mode : RulesTable::Modes()) {
        const DuelRules& rules = mode.rules;
        const double random = BalanceModel(rules, BalanceModel::Policy::Random).WinRate();
        const double perfect = BalanceModel(rules, BalanceModel::Policy::Perfect).WinRate();
        const double noAds = BalanceModel::PerfectWithoutAds(rules).WinRate();
        const double bot = BalanceModel(rules, BalanceModel::Policy::Bot).WinRate();
        std::printf("%-8s %9.2f%% %15.2f%% %17.2f%% %9.2f%%\n", rules.Name().c_str(), 100 * random, 100 * perfect,
                    100 * noAds, 100 * bot);
    }
    return 0;
}
