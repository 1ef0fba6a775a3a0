// Prints each rule mode's chance of winning a whole game, computed exactly over rack
// states, for a random player, a perfect one and the autoplay bot; and each rival's.
// With --odds-table, the figures the game shows, as game/modes/OddsTable.inc.
#include <cstdio>
#include <cstring>

#include "game/duel/BalanceModel.h"
#include "game/duel/RulesTable.h"
#include "game/modes/ModeOdds.h"

namespace {

int PrintOddsTable() {
    std::printf("// Written by `last-sip-balance --odds-table > game/modes/OddsTable.inc`; do not edit.\n");
    std::printf("const OddsTable::Careful kCareful[] = {\n");
    for (const RulesTable::Mode& mode : RulesTable::Modes())
        std::printf("    {\"%s\", %.17g},\n", mode.rules.Name().c_str(), ModeOdds::CarefulWinRate(mode.rules));
    std::printf("};\nconst OddsTable::RivalOdds kRivalOdds[] = {\n");
    for (const RulesTable::Mode& mode : RulesTable::Modes())
        for (const DuelRules::Rival& rival : RulesTable::Rivals())
            if (const auto rules = mode.rules.WithRival(rival.name))
                std::printf("    {\"%s\", \"%s\", %.17g, %.17g},\n", mode.rules.Name().c_str(), rival.name.c_str(),
                            BalanceModel(*rules, BalanceModel::Policy::Perfect).WinRate(),
                            BalanceModel(*rules, BalanceModel::Policy::Random).WinRate());
    std::printf("};\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--odds-table") == 0) return PrintOddsTable();
    if (argc > 1) {
        std::fprintf(stderr, "usage: last-sip-balance [--odds-table]\n");
        return 2;
    }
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
    std::printf("\n%-8s %-10s %10s %10s %10s\n", "rules", "rival", "careful", "random", "bot");
    for (const RulesTable::Mode& mode : RulesTable::Modes())
        for (const DuelRules::Rival& rival : RulesTable::Rivals())
            if (const auto rules = mode.rules.WithRival(rival.name))
                std::printf("%-8s %-10s %9.2f%% %9.2f%% %9.2f%%\n", mode.rules.Name().c_str(), rival.name.c_str(),
                            100 * BalanceModel(*rules, BalanceModel::Policy::Perfect).WinRate(),
                            100 * BalanceModel(*rules, BalanceModel::Policy::Random).WinRate(),
                            100 * BalanceModel(*rules, BalanceModel::Policy::Bot).WinRate());
    return 0;
}
