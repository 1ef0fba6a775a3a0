/*
 * Finds a mode's or rival's figures by going through the generated rows in turn, returning a
 * pointer into that static table or nullptr when no names match.
 */
#include "game/modes/OddsTable.h"

#include <iterator>

namespace {

// Written by `last-sip-balance --odds-table`.
#include "game/modes/OddsTable.inc"

}  // namespace

const OddsTable::Careful* OddsTable::FindCareful(const std::string& mode) {
    for (const Careful& row : kCareful)
        if (mode == row.mode) return &row;
    return nullptr;
}

const OddsTable::RivalOdds* OddsTable::FindRival(const std::string& mode, const std::string& rival) {
    for (const RivalOdds& row : kRivalOdds)
        if (mode == row.mode && rival == row.rival) return &row;
    return nullptr;
}
