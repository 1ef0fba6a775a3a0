#pragma once
#include <string>

// The balance model's figures for every mode and rival of the rules table, worked out by
// `last-sip-balance --odds-table` and kept in OddsTable.inc: the exact model holds about
// a hundred thousand states, five megabytes, for a line of text on the menu. Tests hold
// the table equal to the model, so a change to the rules that leaves it stale fails.
class OddsTable {
public:
    struct Careful {
        const char* mode;
        double winRate;  // ModeOdds::CarefulWinRate of the mode's own rules
    };
    struct RivalOdds {
        const char* mode;
        const char* rival;
        double perfect;  // BalanceModel::Policy::Perfect
        double random;   // BalanceModel::Policy::Random
    };

    // nullptr when the table has no row for it (the caller runs the model).
    static const Careful* FindCareful(const std::string& mode);
    static const RivalOdds* FindRival(const std::string& mode, const std::string& rival);
};
