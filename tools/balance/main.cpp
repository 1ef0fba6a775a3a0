// Prints each rule mode's chance of winning a whole game, computed exactly over rack
// states, for a random player, a perfect one and the autoplay bot.
#include <cstdio>

#include "game/duel/BalanceModel.h"
#include "game/rival/RivalPersona.h"

int main() {
    const DuelRules modes[] = {DuelRules::Classic(), DuelRules::Fair()};
    std::printf("%-8s %10s %16s %18s %10s\n", "rules", "random", "perfect+items", "perfect, no ads", "bot");
    for (const DuelRules& rules : modes) {
        const double random = BalanceModel(rules, BalanceModel::Policy::Random).WinRate();
        const double perfect = BalanceModel(rules, BalanceModel::Policy::Perfect).WinRate();
        const double noAds = BalanceModel::PerfectWithoutAds(rules).WinRate();
        const double bot = BalanceModel(rules, BalanceModel::Policy::Bot).WinRate();
        std::printf("%-8s %9.2f%% %15.2f%% %17.2f%% %9.2f%%\n", rules.Name(), 100 * random, 100 * perfect, 100 * noAds,
                    100 * bot);
    }
    // Each Fair duel rival, as the menu shows him: a careful (perfect) player's chance and
    // a random one's.
    std::printf("\n%-10s %10s %10s\n", "rival", "careful", "random");
    for (const RivalPersona& p : RivalPersona::All()) {
        const DuelRules rules = *DuelRules::FairWith(p.name);
        std::printf("%-10s %9.2f%% %9.2f%%\n", p.name,
                    100 * BalanceModel(rules, BalanceModel::Policy::Perfect).WinRate(),
                    100 * BalanceModel(rules, BalanceModel::Policy::Random).WinRate());
    }
    return 0;
}
