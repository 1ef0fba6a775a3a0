/*
 * Keeps the rules the next duel plays by, and answers from a mode's values who opens a rack,
 * whether the rival looks and how long he hesitates.
 */
#include "game/duel/DuelRules.h"

#include "game/duel/RulesTable.h"

namespace {
DuelRules& CurrentStorage() {
    static DuelRules rules = DuelRules::Classic();
    return rules;
}
}  // namespace

DuelRules DuelRules::Classic() { return RulesTable::Modes().front().rules; }

std::optional<DuelRules> DuelRules::FromName(const std::string& name) {
    if (const RulesTable::Mode* mode = RulesTable::FindMode(name)) return mode->rules;
    return std::nullopt;
}

std::optional<DuelRules> DuelRules::WithRival(const std::string& rivalName) const {
    const Rival* row = RulesTable::FindRival(rivalName);
    if (!row || rival.name.empty()) return std::nullopt;
    DuelRules r = *this;
    r.rival = *row;
    return r;
}

// Scales the full pause by poison's share of the standing cups: with hesitation 2, one water and
// three poison give 2 * 3 / 4 = 1.5. The early return also keeps an empty rack from dividing by
// zero.
float DuelRules::Rival::HesitationFor(int water, int poison) const {
    const int standing = water + poison;
    if (standing <= 0 || hesitation <= 0.f) return 0.f;
    return hesitation * static_cast<float>(poison) / static_cast<float>(standing);
}

// With alternation, racks 0, 1 and 2 open player, rival, player; rivalOpensLevel turns that into
// rival, player, rival.
bool DuelRules::PlayerDrinksFirst(int rackInLevel) const {
    if (!alternateFirstDrinker) return true;
    return (rackInLevel % 2 == 0) != rivalOpensLevel;
}

bool DuelRules::RivalLooks(int loupesLeft, int water, int poison) const {
    // Only worth it when poison is at least as likely a pick and there is water to find instead.
    return loupesLeft > 0 && water > 0 && poison - water >= rival.lookMargin;
}

const DuelRules& DuelRules::Current() { return CurrentStorage(); }
void DuelRules::SetCurrent(const DuelRules& rules) { CurrentStorage() = rules; }
