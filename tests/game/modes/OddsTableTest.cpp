/*
 * Holds the stored odds table against figures worked out afresh from the balance model, for every
 * mode and, where a mode takes rivals, every rival. A failure names the command that writes the
 * table again.
 */
#include <gtest/gtest.h>

#include "game/duel/BalanceModel.h"
#include "game/duel/RulesTable.h"
#include "game/modes/ModeOdds.h"
#include "game/modes/OddsTable.h"

// The menu's figures come from the table, so the table must be the model's: a changed
// level, mode or rival fails here until `last-sip-balance --odds-table` writes it again.
TEST(OddsTable, HoldsTheModelsFiguresForEveryModeAndRival) {
    const char* regenerate = "run build/tools/balance/last-sip-balance --odds-table > game/modes/OddsTable.inc";
    for (const RulesTable::Mode& mode : RulesTable::Modes()) {
        const std::string& name = mode.rules.Name();
        SCOPED_TRACE(name);
        const OddsTable::Careful* careful = OddsTable::FindCareful(name);
        ASSERT_NE(careful, nullptr) << "no row for the mode: " << regenerate;
        // Equal to within a few units in the last place, so the table must be written with full
        // precision; rounded figures would fail.
        EXPECT_DOUBLE_EQ(careful->winRate, ModeOdds::CarefulWinRate(mode.rules)) << regenerate;
        for (const DuelRules::Rival& rival : RulesTable::Rivals()) {
            SCOPED_TRACE(rival.name);
            const auto rules = mode.rules.WithRival(rival.name);
            const OddsTable::RivalOdds* row = OddsTable::FindRival(name, rival.name);
            // WithRival gives nothing for a mode that takes no rivals, and then the table must
            // have no row either.
            if (!rules) {
                EXPECT_EQ(row, nullptr) << "a row for a mode without rivals";
                continue;
            }
            ASSERT_NE(row, nullptr) << "no row for the rival: " << regenerate;
            EXPECT_DOUBLE_EQ(row->perfect, BalanceModel(*rules, BalanceModel::Policy::Perfect).WinRate()) << regenerate;
            EXPECT_DOUBLE_EQ(row->random, BalanceModel(*rules, BalanceModel::Policy::Random).WinRate()) << regenerate;
        }
    }
    // Unknown names must give null rather than some other row.
    EXPECT_EQ(OddsTable::FindCareful("nonesuch"), nullptr);
    EXPECT_EQ(OddsTable::FindRival("fair", "nobody"), nullptr);
}
