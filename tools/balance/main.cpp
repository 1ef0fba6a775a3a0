// Prints each rule mode's chance of winning a whole game, computed exactly over rack
// states, for a random player, a perfect one and the autoplay bot; and each rival's.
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
    // Each rival of a mode that has one, as the menu shows him: a careful (perfect)
    // player's chance and a random one's.
    std::printf("\n%-8s %-10s %10s %10s\n", "rules", "rival", "careful", "random");
    for (const RulesTable::Mode& mode : RulesTable::Modes())
        for (const DuelRules::Rival& rival : RulesTable::Rivals())
            if (const auto rules = mode.rules.WithRival(rival.name))
                std::printf("%-8s %-10s %9.2f%% %9.2f%%\n", mode.rules.Name().c_str(), rival.name.c_str(),
                            100 * BalanceModel(*rules, BalanceModel::Policy::Perfect).WinRate(),
                            100 * BalanceModel(*rules, BalanceModel::Policy::Random).WinRate());
    return 0;
}
