#include "game/duel/DuelRules.h"

namespace {
DuelRules& CurrentStorage() {
    static DuelRules rules = DuelRules::Classic();
    return rules;
}
}  // namespace

DuelRules DuelRules::Classic() { return DuelRules{}; }

DuelRules DuelRules::Fair() {
    DuelRules r;
    r.mode = Mode::Fair;
    r.alternateFirstDrinker = true;
    r.itemsOnWatchedAd = true;
    r.adItemsPerLevel = 1;
    r.rivalLoupesPerLevel = 1;
    return r;
}

std::optional<DuelRules> DuelRules::FromName(const std::string& name) {
    if (name == "classic") return Classic();
    if (name == "fair") return Fair();
    return std::nullopt;
}

const char* DuelRules::Name() const { return mode == Mode::Fair ? "fair" : "classic"; }

bool DuelRules::PlayerDrinksFirst(int rackInLevel) const { return !alternateFirstDrinker || rackInLevel % 2 == 0; }

bool DuelRules::RivalLooks(int loupesLeft, int water, int poison) const {
    // Only worth it when poison is the likelier pick and there is water to find instead.
    return loupesLeft > 0 && water > 0 && poison > water;
}

const DuelRules& DuelRules::Current() { return CurrentStorage(); }
void DuelRules::SetCurrent(const DuelRules& rules) { CurrentStorage() = rules; }
