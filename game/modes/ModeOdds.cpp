/*
 * Puts a mode's chance of a whole game into words. CarefulOdds takes the figure from OddsTable, or
 * failing that from the model through CarefulWinRate, and AboutOneIn phrases it. The map keeps the
 * figure and not the phrase, so a change of language shows at the next call.
 */
#include "game/modes/ModeOdds.h"

#include <fmt/format.h>

#include <cmath>
#include <map>

#include "game/duel/BalanceModel.h"
#include "game/duel/RulesTable.h"
#include "game/modes/ModeText.h"
#include "game/modes/OddsTable.h"

double ModeOdds::CarefulWinRate(const DuelRules& rules) {
    if (!rules.itemsOnWatchedAd) return BalanceModel::PerfectWithoutAds(rules).WinRate();
    return BalanceModel(rules, BalanceModel::Policy::Perfect).WinRate();
}

std::string ModeOdds::AboutOneIn(double p) {
    // For p = 0.11, 1 / p is 9.09 and n is 9. A p of 0 skips the division and leaves n at 0, the
    // "hardly ever" case.
    const int n = p > 0 ? std::max(1, static_cast<int>(std::lround(1.0 / p))) : 0;
    if (n == 0) return ModeText::Pick("几乎赢不了", "hardly ever");
    return ModeText::Pick(fmt::format("约每 {} 局赢 1 局", n), fmt::format("about 1 in {}", n));
}

std::string ModeOdds::CarefulOdds(const std::string& mode) {
    static std::map<std::string, double> kept;
    auto it = kept.find(mode);
    if (it == kept.end()) {
        const RulesTable::Mode* row = RulesTable::FindMode(mode);
        const OddsTable::Careful* known = OddsTable::FindCareful(mode);
        // A mode in neither table gets 0.0, which also reads as "hardly ever".
        it = kept.emplace(mode, known ? known->winRate : row ? CarefulWinRate(row->rules) : 0.0).first;
    }
    return AboutOneIn(it->second);
}
