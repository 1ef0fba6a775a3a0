#include "game/duel/BalanceModel.h"

#include <algorithm>
#include <cmath>

#include "game/duel/RackDraw.h"
#include "game/duel/RulesTable.h"

namespace {

// At a level with no cap on the bandage, a bound past which more health changes nothing
// the model can tell.
constexpr int kNoCapBound = 12;

}  // namespace

BalanceModel::BalanceModel(const DuelRules& rules, Policy policy) : rules_(rules), policy_(policy) {
    for (const RulesTable::Level& level : RulesTable::Levels()) mixes_.push_back(RackDraw::Mixes(level));
    usesAds_ = policy == Policy::Perfect;
    unlimited_ = usesAds_ && !rules.itemsOnWatchedAd;
}

BalanceModel BalanceModel::PerfectWithoutAds(const DuelRules& rules) {
    BalanceModel m(rules, Policy::Perfect);
    m.usesAds_ = false;
    m.unlimited_ = false;
    return m;
}

uint64_t BalanceModel::Key(const State& s) {
    const int fields[] = {s.level,    s.hp,       s.he,         s.uw,          s.up,       s.kw,     s.kp,   s.loupes,
                          s.bandages, s.adLoupes, s.adBandages, s.rivalLoupes, s.rack % 2, s.passes, s.fresh};
    uint64_t key = 0;
    for (int f : fields) key = (key << 4) | static_cast<uint64_t>(f & 15);
    return key;
}

double BalanceModel::WinRate() {
    // Healing lets a state come round again, so the values are a fixed point: sweep
    // until no state moves. Without a cycle the second sweep only confirms the first.
    player_.clear();
    rival_.clear();
    double last = -1, value = 0;
    for (int sweep = 0; sweep < 100000; ++sweep) {
        ++sweep_;
        value = NewLevel(0, 1, 1, policy_ == Policy::Perfect ? rules_.passesPerGame : 0);
        if (std::abs(value - last) < 1e-13 && changed_ < 1e-13) break;
        last = value;
        changed_ = 0;
    }
    return value;
}

double BalanceModel::Memo(std::unordered_map<uint64_t, Entry>& memo, const State& s,
                          double (BalanceModel::*compute)(const State&)) {
    Entry& e = memo[Key(s)];
    // On the stack already, or settled this sweep: the value as far as it is known.
    if (e.busy || e.sweep == sweep_) return e.value;
    e.busy = true;
    const double v = (this->*compute)(s);
    Entry& done = memo[Key(s)];
    changed_ = std::max(changed_, std::abs(v - done.value));
    done = Entry{v, sweep_, false};
    return v;
}

int BalanceModel::BandageCap(int level) {
    const int cap = RulesTable::LevelAt(level)->bandageCap;
    return cap > 0 ? cap : kNoCapBound;
}

double BalanceModel::NewLevel(int level, int loupes, int bandages, int passes) {
    State s{};
    s.level = level;
    s.hp = s.he = RulesTable::LevelAt(level)->pips;
    s.loupes = loupes;
    s.bandages = bandages;
    const bool ads = usesAds_ && rules_.itemsOnWatchedAd;
    s.adLoupes = ads ? rules_.adLoupesPerLevel : 0;
    s.adBandages = ads ? rules_.adBandagesPerLevel : 0;
    s.rivalLoupes = rules_.rival.loupesPerLevel;
    // Passing is a choice, not an item: only the perfect player makes it. The game's
    // passes not spent carry on into the next level.
    s.passes = passes;
    return NewRack(Claim(s), 0);
}

BalanceModel::State BalanceModel::Claim(State s) const {
    // The game offers the level's advertisement once the count is empty, and its item is
    // the player's until used, into the next level too: a careful player takes it at once.
    if (unlimited_) return s;
    if (s.loupes == 0 && s.adLoupes > 0) {
        ++s.loupes;
        --s.adLoupes;
    }
    if (s.bandages == 0 && s.adBandages > 0) {
        ++s.bandages;
        --s.adBandages;
    }
    return s;
}

double BalanceModel::NewRack(State s, int rack) {
    double value = 0;
    for (const RackDraw::Mix& mix : mixes_[static_cast<size_t>(s.level)]) {
        State r = s;
        r.uw = mix.water;
        r.up = mix.poison;
        r.kw = r.kp = 0;
        r.rack = rack;
        r.fresh = 1;
        value += mix.chance * Turn(r, rules_.PlayerDrinksFirst(rack));
    }
    return value;
}

double BalanceModel::Turn(const State& s, bool player) { return player ? PlayerTurn(s) : RivalTurn(s); }

double BalanceModel::AfterDrink(State s, bool player, bool poison) {
    s.fresh = 0;
    if (poison) {
        int& hp = player ? s.hp : s.he;
        if (--hp <= 0) {
            if (player) return 0;
            return s.level == RulesTable::LastLevel() ? 1 : NewLevel(s.level + 1, s.loupes, s.bandages, s.passes);
        }
    }
    if (Standing(s) == 0) return NewRack(s, s.rack + 1);
    return Turn(s, !player);
}

double BalanceModel::PlayerTurn(const State& s) { return Memo(player_, s, &BalanceModel::PlayerChoice); }

double BalanceModel::PlayerChoice(const State& s) {
    double v = 0;
    switch (policy_) {
        case Policy::Random: {
            const double n = Standing(s);
            State w = s, p = s;
            // Knowledge means nothing to a random player: drink any of the kind.
            if (s.uw + s.kw > 0) (s.uw > 0 ? w.uw : w.kw) -= 1;
            if (s.up + s.kp > 0) (s.up > 0 ? p.up : p.kp) -= 1;
            if (s.uw + s.kw > 0) v += (s.uw + s.kw) / n * AfterDrink(w, true, false);
            if (s.up + s.kp > 0) v += (s.up + s.kp) / n * AfterDrink(p, true, true);
            break;
        }
        case Policy::Perfect:
            v = PerfectTurn(s);
            break;
        case Policy::Bot:
            v = BotTurn(s);
            break;
    }
    return v;
}

bool BalanceModel::MayLook(const State& s) const { return s.uw + s.up > 0 && (unlimited_ || s.loupes > 0); }

bool BalanceModel::MayBandage(const State& s) const {
    return s.hp < BandageCap(s.level) && (unlimited_ || s.bandages > 0);
}

BalanceModel::State BalanceModel::SpendLoupe(State s) const {
    if (unlimited_) return s;
    --s.loupes;
    return Claim(s);
}

BalanceModel::State BalanceModel::SpendBandage(State s) const {
    ++s.hp;
    if (unlimited_) return s;
    --s.bandages;
    return Claim(s);
}

double BalanceModel::PerfectTurn(const State& s) {
    Option options[6];
    const int n = PerfectOptions(s, options);
    double best = 0;
    for (int i = 0; i < n; ++i) best = std::max(best, options[i].value);
    return best;
}

int BalanceModel::PerfectOptions(const State& s, Option* out) {
    const int u = s.uw + s.up;
    int n = 0;
    // The switch's pass, before the rack's first drink or look: the rival opens it instead.
    if (s.passes > 0 && s.fresh && s.kw + s.kp == 0 && s.bandages > 0) {
        State p = s;
        --p.bandages;
        p = Claim(p);
        --p.passes;
        out[n++] = {Choice::Pass, RivalTurn(p)};
    }
    if (u > 0) out[n++] = {Choice::DrinkUnknown, DrinkUnknown(s)};
    if (s.kw > 0) {
        State w = s;
        --w.kw;
        out[n++] = {Choice::DrinkKnownWater, AfterDrink(w, true, false)};
    }
    if (s.kp > 0) out[n++] = {Choice::DrinkKnownPoison, DrinkKnownPoison(s)};
    if (MayLook(s)) {
        State base = SpendLoupe(s);
        State w = base, p = base;
        double look = 0;
        if (s.uw > 0) {
            --w.uw;
            ++w.kw;
            look += static_cast<double>(s.uw) / u * PlayerTurn(w);
        }
        if (s.up > 0) {
            --p.up;
            ++p.kp;
            look += static_cast<double>(s.up) / u * PlayerTurn(p);
        }
        out[n++] = {Choice::Look, look};
    }
    if (MayBandage(s)) out[n++] = {Choice::Bandage, PlayerTurn(SpendBandage(s))};
    return n;
}

template <class F>
double BalanceModel::Settle(F f) {
    // Reaching only states settled already (a game's positions, once WinRate has run), one
    // pass reads their values; a state new to the model needs the sweeps.
    const size_t known = player_.size() + rival_.size();
    if (known > 0) {
        const double value = f();
        if (player_.size() + rival_.size() == known) return value;
    }
    double last = -1, value = 0;
    for (int sweep = 0; sweep < 100000; ++sweep) {
        ++sweep_;
        changed_ = 0;
        value = f();
        if (std::abs(value - last) < 1e-13 && changed_ < 1e-13) break;
        last = value;
    }
    return value;
}

BalanceModel::State BalanceModel::FromPosition(const Position& p) const {
    State s{};
    s.level = p.level;
    s.hp = std::min(p.hp, BandageCap(p.level));
    s.he = p.he;
    s.uw = p.unknownWater;
    s.up = p.unknownPoison;
    s.kw = p.knownWater;
    s.kp = p.knownPoison;
    // Where the items never run out the model holds one of each throughout.
    s.loupes = unlimited_ ? 1 : p.loupes;
    s.bandages = unlimited_ ? 1 : p.bandages;
    const bool ads = usesAds_ && rules_.itemsOnWatchedAd;
    s.adLoupes = ads ? p.adLoupes : 0;
    s.adBandages = ads ? p.adBandages : 0;
    s.rivalLoupes = p.rivalLoupes;
    s.rack = p.rackInLevel;
    s.passes = p.passes;
    s.fresh = p.fresh ? 1 : 0;
    return Claim(s);
}

double BalanceModel::ValueAt(const Position& p, bool playerToMove) {
    const State s = FromPosition(p);
    if (Standing(s) == 0) return Settle([&] { return NewRack(s, s.rack + 1); });
    return Settle([&] { return Turn(s, playerToMove); });
}

std::vector<BalanceModel::Option> BalanceModel::Options(const Position& p) {
    const State s = FromPosition(p);
    Option options[6];
    int n = 0;
    // Every option's value holds still once the sum of them and the states behind do.
    Settle([&] {
        n = PerfectOptions(s, options);
        double sum = 0;
        for (int i = 0; i < n; ++i) sum += options[i].value;
        return sum;
    });
    return {options, options + n};
}

double BalanceModel::DrinkUnknown(const State& s) {
    const double u = s.uw + s.up;
    double v = 0;
    if (s.uw > 0) {
        State w = s;
        --w.uw;
        v += s.uw / u * AfterDrink(w, true, false);
    }
    if (s.up > 0) {
        State p = s;
        --p.up;
        v += s.up / u * AfterDrink(p, true, true);
    }
    return v;
}

double BalanceModel::DrinkKnownPoison(const State& s) {
    State p = s;
    --p.kp;
    return AfterDrink(p, true, true);
}

double BalanceModel::BotTurn(const State& s) {
    // Hurt to the last pip: two times in three it patches up first.
    if (s.hp <= 1 && s.bandages > 0 && s.hp < BandageCap(s.level)) {
        State b = s;
        --b.bandages;
        ++b.hp;
        return 2.0 / 3.0 * BotChoose(b) + 1.0 / 3.0 * BotChoose(s);
    }
    return BotChoose(s);
}

double BalanceModel::BotChoose(const State& s) {
    const int u = s.uw + s.up;
    if (u == 0) {
        if (s.kw > 0) {
            State w = s;
            --w.kw;
            return AfterDrink(w, true, false);
        }
        return DrinkKnownPoison(s);
    }
    // It picks an unknown cup and, while it has a magnifier, looks at it half the time:
    // water it drinks, poison it puts back for another unknown cup, drunk unseen.
    const double look = s.loupes > 0 ? 0.5 : 0.0;
    double v = (1 - look) * DrinkUnknown(s);
    if (look > 0) {
        State base = s;
        --base.loupes;
        if (s.uw > 0) {
            State w = base;
            --w.uw;
            v += look * s.uw / u * AfterDrink(w, true, false);
        }
        if (s.up > 0) {
            State p = base;
            --p.up;
            ++p.kp;
            v += look * s.up / u * (u - 1 > 0 ? DrinkUnknown(p) : DrinkKnownPoison(p));
        }
    }
    return v;
}

double BalanceModel::RivalTurn(const State& s) { return Memo(rival_, s, &BalanceModel::RivalChoice); }

double BalanceModel::RivalChoice(const State& s) {
    const int n = Standing(s);
    const int water = s.uw + s.kw, poison = s.up + s.kp;
    // One cup drawn evenly among `total`, counting only the kinds from `firstKind` to
    // `lastKind` of `from`; `putBack` known poison rejoin the standing cups afterwards.
    auto drink = [this](const State& from, int total, int firstKind, int lastKind, int putBack) {
        int State::*kinds[] = {&State::uw, &State::kw, &State::up, &State::kp};
        double v = 0;
        for (int k = firstKind; k <= lastKind; ++k) {
            const int c = from.*kinds[k];
            if (c == 0) continue;
            State d = from;
            --(d.*kinds[k]);
            d.kp += putBack;
            v += static_cast<double>(c) / total * AfterDrink(d, false, k >= 2);
        }
        return v;
    };
    double v = 0;
    if (rules_.RivalLooks(s.rivalLoupes, water, poison)) {
        State base = s;
        --base.rivalLoupes;
        // Water at the look is drunk.
        v += drink(base, n, 0, 1, 0);
        // A poisoned pick goes back where the player sees it, and he draws again from the
        // others.
        if (s.up > 0) {
            State others = base;
            --others.up;
            v += static_cast<double>(s.up) / n * drink(others, n - 1, 0, 3, 1);
        }
        if (s.kp > 0) {
            State others = base;
            --others.kp;
            v += static_cast<double>(s.kp) / n * drink(others, n - 1, 0, 3, 1);
        }
    } else {
        v = drink(s, n, 0, 3, 0);
    }
    return v;
}
