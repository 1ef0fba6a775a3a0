/*
 * Plays a one-player record through the rules, without the real game, and weighs each of the
 * player's choices against the best one the balance model sees. Table holds the state of play; Of
 * asks it whose turn it is and takes the next rival draw or the next recorded control accordingly.
 * A drink moves the table on to the other side, the next rack, the next level or the end. Each
 * decision becomes a Step with the chance of winning before and after it, and the text functions
 * put choices and rival moves into words.
 */
#include "game/review/DuelReview.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "game/duel/DuelRules.h"
#include "game/duel/RulesTable.h"

using Choice = BalanceModel::Choice;

namespace {

// The game as the record plays it through the rules: the cups of the rack in play by
// content index, what the player has seen, the items and the pips.
struct Table {
    DuelRules rules;
    int level = 0;
    int hp = 0, he = 0;
    // Counts racks through the whole game, while rackInLevel starts again at 0 with each level.
    size_t rack = 0;  // index into the record's racks
    int rackInLevel = 0;
    std::string cups;  // 'P' / 'W' by content index
    std::vector<bool> standing;
    std::vector<bool> known;  // seen by the player (his look, or the rival's put-back)
    // These carry over from level to level: StartLevel refills the rival's looks and clears the
    // advertisement counts, but leaves these two alone.
    int loupes = 1, bandages = 1;
    int loupeAds = 0, bandageAds = 0;  // advertisements granted this level
    int rivalLoupes = 0;
    int passes = 0;
    // True until either side drinks from the rack; a look does not clear it.
    bool fresh = true;
    bool playerToMove = true;
    bool over = false, won = false;

    int Slots() const { return static_cast<int>(cups.size()); }
    // A rack of three uses slots 1 to 3.
    int IndexOf(int slot) const { return Slots() == 3 ? slot - 1 : slot; }
    // Counts standing cups of one kind; without `seen`, known and unknown cups both count. With
    // "PWWP", cup 0 drunk and cup 3 known, Count(true, true) is 1 and Count(true, false) is 0.
    int Count(bool poison, std::optional<bool> seen) const {
        int n = 0;
        for (int i = 0; i < Slots(); ++i)
            if (standing[i] && (cups[i] == 'P') == poison && (!seen || known[i] == *seen)) ++n;
        return n;
    }

    // The model needs only how many cups of each kind stand and whether the player knows them, so
    // cup positions are dropped here.
    BalanceModel::Position Position() const {
        BalanceModel::Position p;
        p.level = level;
        p.hp = hp;
        p.he = he;
        p.unknownWater = Count(false, false);
        p.unknownPoison = Count(true, false);
        p.knownWater = Count(false, true);
        p.knownPoison = Count(true, true);
        p.loupes = loupes;
        p.bandages = bandages;
        p.adLoupes = std::max(0, rules.adLoupesPerLevel - loupeAds);
        p.adBandages = std::max(0, rules.adBandagesPerLevel - bandageAds);
        p.rivalLoupes = rivalLoupes;
        p.rackInLevel = rackInLevel;
        p.passes = passes;
        p.fresh = fresh;
        return p;
    }

    // The next rack of the record, or false when the record holds no more.
    bool NextRack(const DuelRecord& record) {
        if (rack >= record.racks.size()) return false;
        const DuelRecord::Rack& r = record.racks[rack];
        // Records number levels from 1, the table from 0. A level that does not match, or a rack
        // whose contents were not filled in, ends the play here instead of being guessed at.
        if (r.level != level + 1 || r.contents.size() < 3) return false;
        cups = r.contents;
        standing.assign(cups.size(), true);
        known.assign(cups.size(), false);
        fresh = true;
        playerToMove = rules.PlayerDrinksFirst(rackInLevel);
        return true;
    }

    // Needs level to be set already, and must run before NextRack, which reads rackInLevel to
    // decide who opens.
    void StartLevel() {
        hp = he = RulesTable::LevelAt(level)->pips;
        loupeAds = bandageAds = 0;
        rivalLoupes = rules.rival.loupesPerLevel;
        rackInLevel = 0;
    }

    // A drink judged: pips, the level's end, the next rack or the other side's turn.
    bool Drink(const DuelRecord& record, int index, bool player) {
        // Returns false only when play needs another rack and the record has none that fits; the
        // end of the game returns true. Pips are judged before the empty rack, so a poison that
        // ends a level leaves the remaining cups behind.
        standing[index] = false;
        fresh = false;
        if (cups[index] == 'P' && --(player ? hp : he) <= 0) {
            // The player's last pip ends the game at any level, the rival's only at the last one;
            // before that it opens the next level.
            if (player || level == RulesTable::LastLevel()) {
                over = true;
                won = !player;
                return true;
            }
            ++level;
            StartLevel();
            ++rack;
            return NextRack(record);
        }
        // NextRack sets who opens the new rack, so the turn is not simply handed over here.
        if (Count(true, std::nullopt) + Count(false, std::nullopt) == 0) {
            ++rack;
            ++rackInLevel;
            return NextRack(record);
        }
        playerToMove = !player;
        return true;
    }
};

// The control path ends in `tail`, whole names only.
bool Is(const std::string& control, const char* tail) {
    // The character before the tail must be a slash: "Canvas/HUD/Change" ends in "HUD/Change",
    // "Canvas/OldHUD/Change" does not.
    const std::string t = tail;
    return control.size() >= t.size() && control.compare(control.size() - t.size(), t.size(), t) == 0 &&
           (control.size() == t.size() || control[control.size() - t.size() - 1] == '/');
}

// Gives the slot on the button, not the content index: "Canvas/HUD/CupBtn2" gives 2, which IndexOf
// turns into index 1 on a rack of three. A path outside the HUD, or without exactly one digit at
// the end, gives -1.
int CupButton(const std::string& control) {
    const size_t at = control.rfind("/CupBtn");
    if (at == std::string::npos || control.find("/HUD/", 0) == std::string::npos) return -1;
    const std::string digits = control.substr(at + 7);
    if (digits.size() != 1 || digits[0] < '0' || digits[0] > '9') return -1;
    return digits[0] - '0';
}

}  // namespace

DuelReview::Mark DuelReview::MarkFor(double chosen, double best) {
    if (chosen >= best - kBest) return Mark::Best;
    if (chosen >= best - kFine) return Mark::Fine;
    return Mark::Costly;
}

// On an error ok stays false and the steps found so far remain in the result. Callers must read
// finished apart from ok, since a record without a result may stop midway and still be ok.
DuelReview::Result DuelReview::Of(const DuelRecord& record) {
    Result out;
    out.rules = record.rules;
    if (record.players != 1) {
        out.error = "a game for two has no rival to weigh against";
        return out;
    }
    std::optional<DuelRules> rules = DuelRules::FromName(record.rules);
    // A rival the rules do not take leaves rules empty, so the check below refuses the record.
    if (rules && !record.rival.empty()) rules = rules->WithRival(record.rival);
    if (!rules) {
        out.error = "the record's rules are not ours";
        return out;
    }
    // Where an empty item refills at a tap, the perfect player would heal to the top before
    // every drink and every chance would read 100%: weigh the items he holds instead.
    BalanceModel model = rules->itemsOnWatchedAd ? BalanceModel(*rules, BalanceModel::Policy::Perfect)
                                                 : BalanceModel::PerfectWithoutAds(*rules);
    // Every position of a game played by these rules, settled at once.
    model.WinRate();
    Table t;
    t.rules = *rules;
    t.passes = rules->passesPerGame;
    t.StartLevel();
    if (!t.NextRack(record)) {
        out.error = "the record holds no rack";
        return out;
    }
    // The player's chance of winning from the table as it stands: exactly 1 or 0 once the game is
    // over, the model's value for the side to move before that.
    auto value = [&] {
        if (t.over) return t.won ? 1.0 : 0.0;
        return model.ValueAt(t.Position(), t.playerToMove);
    };
    out.start = value();

    // Inputs and draws are read by separate counters and no times are compared: the table's turn
    // alone decides which comes next.
    size_t input = 0, draw = 0;
    int chosen = -1;  // the slot the action panel is open for
    while (!t.over) {
        // Copied before the move, because a drink can take the table on to another rack or level
        // and the step belongs to the old one.
        const int level = t.level;
        const int rack = static_cast<int>(t.rack);
        if (!t.playerToMove) {
            if (draw >= record.rivalDice.size()) break;
            Step s;
            s.player = false;
            s.level = level;
            s.rack = rack;
            RivalMove& m = s.rival;
            // Taken before the look and the drink, so RivalLine can explain the move by what the
            // rival faced.
            m.water = t.Count(false, std::nullopt);
            m.poison = t.Count(true, std::nullopt);
            m.loupesLeft = t.rivalLoupes;
            m.loupesPerLevel = rules->rival.loupesPerLevel;
            m.lookMargin = rules->rival.lookMargin;
            // A draw counts among the standing cups, not the slots. With cup 0 of three drunk the
            // list is {1, 2}, and a draw of 1 means cup 2.
            std::vector<int> standing;
            for (int i = 0; i < t.Slots(); ++i)
                if (t.standing[i]) standing.push_back(i);
            auto pick = [&]() -> int {
                const int d = draw < record.rivalDice.size() ? record.rivalDice[draw++] : -1;
                return d >= 0 && d < static_cast<int>(standing.size()) ? standing[d] : -1;
            };
            // This draw is used up whether or not the rival looks; only a poisoned cup put back
            // costs a second one. That draw runs over the shortened list: from {0, 1, 2} with cup
            // 0 put back, a second draw of 0 means cup 1.
            int cup = pick();
            if (cup >= 0 && rules->RivalLooks(t.rivalLoupes, m.water, m.poison)) {
                m.looked = true;
                --t.rivalLoupes;
                if (t.cups[cup] == 'P') {
                    // Set down where the player sees it: he knows that one now.
                    m.putBack = true;
                    t.known[cup] = true;
                    std::erase(standing, cup);
                    cup = pick();
                }
            }
            if (cup < 0) {
                out.error = "the rival's draws do not fit the racks";
                return out;
            }
            m.drankPoison = t.cups[cup] == 'P';
            s.poison = m.drankPoison;
            if (!t.Drink(record, cup, false)) break;
            s.after = value();
            out.steps.push_back(s);
            continue;
        }

        if (input >= record.inputs.size()) break;
        const std::string& control = record.inputs[input++].control;
        // Taken before the control changes anything, since the options must be those the player
        // had when he chose.
        const BalanceModel::Position at = t.Position();
        // Stays empty for controls that decide nothing, such as a tap that only hands out an item,
        // and those make no step.
        std::optional<Choice> choice;
        bool poison = false;
        bool judged = true;   // false when the record ran out of racks
        bool wasted = false;  // an item spent to no end: a second look at a cup
        if (const int slot = CupButton(control); slot >= 0) {
            // A tap on a cup only picks it; the drink or look that follows acts on this slot.
            chosen = slot;
            continue;
        }
        if (Is(control, "LoupeUI/Drink") || Is(control, "LoupeUI/UseLoupe")) {
            const int i = t.IndexOf(chosen);
            if (i < 0 || i >= t.Slots() || !t.standing[i]) {
                out.error = "the record drinks or looks at a cup that is not standing";
                return out;
            }
            poison = t.cups[i] == 'P';
            if (Is(control, "LoupeUI/Drink")) {
                // Named by what the player knew, not by what was in the cup: an unseen poison is
                // still DrinkUnknown, and the poison is noted apart.
                choice = !t.known[i] ? Choice::DrinkUnknown
                         : poison    ? Choice::DrinkKnownPoison
                                     : Choice::DrinkKnownWater;
                judged = t.Drink(record, i, true);
            } else if (t.loupes > 0) {
                --t.loupes;
                // Must be read before the cup is marked known, or every look would count as
                // wasted.
                wasted = t.known[i];
                t.known[i] = true;
                choice = Choice::Look;
            } else if (!rules->itemsOnWatchedAd) {
                ++t.loupes;  // handed out at the tap
            } else if (t.loupeAds < rules->adLoupesPerLevel) {
                ++t.loupeAds;
                ++t.loupes;  // the advertisement pays out once it has played
            }
        } else if (Is(control, "HUD/Bandage")) {
            if (t.bandages > 0) {
                --t.bandages;
                const int cap = RulesTable::LevelAt(t.level)->bandageCap;
                // A cap of 0 or less means no cap. At the cap the bandage is spent all the same:
                // with a cap of 4, 4 pips stay 4.
                if (cap <= 0 || t.hp < cap) ++t.hp;
                choice = Choice::Bandage;
            } else if (!rules->itemsOnWatchedAd) {
                ++t.bandages;
            } else if (t.bandageAds < rules->adBandagesPerLevel) {
                ++t.bandageAds;
                ++t.bandages;
            }
        } else if (Is(control, "HUD/Change")) {
            // The switch is a pass only where the rules make it one, before anything is
            // drunk or seen, for the bandage.
            if (t.passes > 0 && t.fresh && std::none_of(t.known.begin(), t.known.end(), [](bool k) { return k; }) &&
                t.bandages > 0) {
                --t.passes;
                --t.bandages;
                // No cup is drunk, so the rack stays fresh; a second pass on it needs another pass
                // and another bandage.
                t.playerToMove = false;
                choice = Choice::Pass;
            }
        }
        if (!choice) continue;
        Step s;
        s.player = true;
        s.level = level;
        s.rack = rack;
        s.choice = *choice;
        s.poison = poison;
        const std::vector<BalanceModel::Option> options = model.Options(at);
        s.best = 0;
        // Chances are never negative, so -1 marks a choice not found among the options.
        s.chosen = -1;
        for (const BalanceModel::Option& o : options) {
            // Only a strictly higher value replaces the best, so on a tie the option listed first
            // is the one advised.
            if (o.value > s.best) {
                s.best = o.value;
                s.bestChoice = o.choice;
            }
            // A second look at a known cup must not take the value of the model's Look, which is
            // worth something only on an unseen cup.
            if (o.choice == *choice && !wasted) s.chosen = o.value;
        }
        // A choice the model leaves out (a bandage at full health, a look at a cup seen
        // already) changes nothing but the item it spends.
        if (s.chosen < 0) {
            // Weighs the same position with one item fewer: a wasted look with 2 loupes is worth
            // the chance with 1, and the mark shows what that cost.
            BalanceModel::Position spent = at;
            if (*choice == Choice::Bandage) spent.bandages = std::max(0, spent.bandages - 1);
            if (*choice == Choice::Look) spent.loupes = std::max(0, spent.loupes - 1);
            s.chosen = model.ValueAt(spent, true);
        }
        s.mark = MarkFor(s.chosen, s.best);
        // Without a next rack there is no position to weigh, so the last drink gets no step.
        if (!judged) break;
        // The mark rests on the chance before the cup's content was known; this one comes after
        // it, so a good choice with bad luck keeps its mark while the chance falls.
        s.after = value();
        out.steps.push_back(s);
    }
    out.finished = t.over;
    out.won = t.won;
    // A stored result must match a game played to its end with the same winner. An empty one skips
    // the check, so a record that breaks off keeps its steps.
    if (!record.result.empty()) {
        const bool recordWon = record.result.rfind("won", 0) == 0;
        if (!t.over || recordWon != t.won) {
            out.error = "the record ends otherwise than its moves played through the rules";
            return out;
        }
    }
    out.ok = true;
    return out;
}

// Says what was done, where AdviceText says what to do; a new Choice needs a line in both, or its
// text comes out empty.
std::string DuelReview::ChoiceText(Choice choice, bool english) {
    switch (choice) {
        case Choice::DrinkUnknown:
            return english ? "drank an unseen cup" : "喝了没看过的杯";
        case Choice::DrinkKnownWater:
            return english ? "drank the water you had seen" : "喝了看过的清水";
        case Choice::DrinkKnownPoison:
            return english ? "drank the poison you had seen" : "喝了看过的毒药";
        case Choice::Look:
            return english ? "looked with the magnifier" : "用了放大镜";
        case Choice::Bandage:
            return english ? "used the bandage" : "用了绷带";
        case Choice::Pass:
            return english ? "let the rival open" : "让对手先喝";
    }
    return "";
}

std::string DuelReview::AdviceText(Choice choice, bool english) {
    switch (choice) {
        case Choice::DrinkUnknown:
            return english ? "drink an unseen cup" : "喝一杯没看过的";
        case Choice::DrinkKnownWater:
            return english ? "drink the water you had seen" : "喝看过的清水";
        case Choice::DrinkKnownPoison:
            return english ? "drink the poison you had seen" : "喝看过的毒药";
        case Choice::Look:
            return english ? "look with the magnifier first" : "先用放大镜看一看";
        case Choice::Bandage:
            return english ? "use the bandage first" : "先用绷带";
        case Choice::Pass:
            return english ? "let the rival open the rack" : "让对手先喝";
    }
    return "";
}

// Explains the move from the counts taken before it, with the reason first and the cup drunk after
// the arrow.
std::string DuelReview::RivalLine(const RivalMove& m, bool english) {
    const int n = m.water + m.poison;
    std::string why;
    if (m.looked) {
        const bool more = m.poison > m.water;
        why = english ? fmt::format("looked: {} ({} to {})",
                                    more ? "poison outnumbered water" : "poison as likely as water", m.poison, m.water)
                      : fmt::format("看了杯：{}（毒{}水{}）", more ? "毒多于水" : "毒不比水少", m.poison, m.water);
        if (m.putBack)
            why += english ? ", put the poisoned cup back and drank another" : "，把毒杯放回，另喝一杯";
        else
            why += english ? ", saw water and drank it" : "，是清水就喝了";
    } else {
        const char* zhWhy = "随手就喝";
        const char* enWhy = "drank at random";
        // The order decides which reason wins: only poison left comes before looks used up, and
        // both before the comparison of cups. With 1 look per level, 0 left, 2 water and 1 poison,
        // the line reads "no look left, drank at random: 1 of 3 poisoned". A rival who has no
        // looks at all keeps the plain wording above.
        if (m.loupesPerLevel > 0 && m.water == 0) {
            zhWhy = "只剩毒杯，看也没用";
            enWhy = "only poison left, no use looking";
        } else if (m.loupesPerLevel > 0 && m.loupesLeft <= 0) {
            zhWhy = "放大镜用完了，随手就喝";
            enWhy = "no look left, drank at random";
        } else if (m.loupesPerLevel > 0 && m.poison < m.water) {
            zhWhy = "水多于毒，不看就喝";
            enWhy = "water outnumbered poison, drank unseen";
        } else if (m.loupesPerLevel > 0) {
            zhWhy = "水毒一样多，不看就喝";
            enWhy = "as much water as poison, drank unseen";
        }
        // The two languages take the numbers in opposite order: English puts the poisoned cups
        // first, Chinese the total.
        why = english ? fmt::format("{}: {} of {} poisoned", enWhy, m.poison, n)
                      : fmt::format("{}：{}杯里{}杯有毒", zhWhy, n, m.poison);
    }
    const std::string outcome = m.drankPoison ? (english ? "poison" : "中毒") : (english ? "water" : "清水");
    return fmt::format("{} → {}", why, outcome);
}
