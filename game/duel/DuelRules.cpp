#include "game/duel/DuelRules.h"

#include "game/rival/RivalPersona.h"

namespace {
DuelRules& CurrentStorage() {
    static DuelRules rules = DuelRules::Classic();
    return rules;
}
}  // namespace

DuelRules DuelRules::Classic() { return DuelRules{}; }

DuelRules DuelRules::Fair() {
    // Tuned with the balance model: a perfect player wins about half the games, a random
    // one about one in ten.
    DuelRules r;
    r.mode = Mode::Fair;
    r.alternateFirstDrinker = true;
    r.rivalOpensLevel = true;
    r.itemsOnWatchedAd = true;
    r.adLoupesPerLevel = 1;
    r.adBandagesPerLevel = 0;
    const RivalPersona& rival = RivalPersona::Default();
    r.rival = rival.name;
    r.rivalLoupesPerLevel = rival.loupesPerLevel;
    r.rivalLookMargin = rival.lookMargin;
    r.rivalHesitation = rival.hesitation;
    return r;
}

std::optional<DuelRules> DuelRules::FairWith(const std::string& rival) {
    const RivalPersona* p = RivalPersona::Find(rival);
    if (!p) return std::nullopt;
    DuelRules r = Fair();
    r.rival = p->name;
    r.rivalLoupesPerLevel = p->loupesPerLevel;
    r.rivalLookMargin = p->lookMargin;
    r.rivalHesitation = p->hesitation;
    return r;
}

std::optional<DuelRules> DuelRules::FromName(const std::string& name) {
    if (name == "classic") return Classic();
    if (name == "fair") return Fair();
    return std::nullopt;
}

const char* DuelRules::Name() const { return mode == Mode::Fair ? "fair" : "classic"; }

bool DuelRules::PlayerDrinksFirst(int rackInLevel) const {
    if (!alternateFirstDrinker) return true;
    return (rackInLevel % 2 == 0) != rivalOpensLevel;
}

bool DuelRules::RivalLooks(int loupesLeft, int water, int poison) const {
    // Only worth it when poison is at least as likely a pick and there is water to find instead.
    return loupesLeft > 0 && water > 0 && poison - water >= rivalLookMargin;
}

const DuelRules& DuelRules::Current() { return CurrentStorage(); }
void DuelRules::SetCurrent(const DuelRules& rules) { CurrentStorage() = rules; }
