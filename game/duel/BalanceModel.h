#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "game/duel/DuelRules.h"
#include "game/duel/RackDraw.h"

// Exact chance of winning a whole game under a rule set, by dynamic programming over rack
// states: level, both sides' pips, the unknown and the known cups of each kind, the items
// held (an advertisement's too, kept across levels as the game keeps it), the
// advertisements still allowed this level, the rival's magnifier and who opens
// the next rack. Levels and racks come from `RulesTable` and `RackDraw`, as the level
// controller has them; the rival picks at random among the standing cups as the opponent
// does.
class BalanceModel {
public:
    enum class Policy {
        Random,   // drinks any standing cup, uses no item
        Perfect,  // the best play, with every item the rules hand out
        Bot,      // the autoplay bot's policy
    };

    BalanceModel(const DuelRules& rules, Policy policy);
    double WinRate();

    // A perfect player who uses only the starting magnifier and bandage, never an
    // advertisement's item.
    static BalanceModel PerfectWithoutAds(const DuelRules& rules);

    // A moment of a game as the player can know it: the counts of the standing cups he
    // has seen and not seen, never which of the unseen hold poison.
    struct Position {
        int level = 0;  // 0 for the first
        int hp = 0, he = 0;
        int unknownWater = 0, unknownPoison = 0, knownWater = 0, knownPoison = 0;
        int loupes = 1, bandages = 1;
        int adLoupes = 0, adBandages = 0;  // advertisements still to be had this level
        int rivalLoupes = 0;               // the rival's looks left this level
        int rackInLevel = 0;
        int passes = 0;
        bool fresh = true;  // nothing drunk from this rack yet
    };
    enum class Choice { DrinkUnknown, DrinkKnownWater, DrinkKnownPoison, Look, Bandage, Pass };
    struct Option {
        Choice choice;
        double value;  // the chance to win the game after it, the perfect play from there
    };
    // The chance to win the game from `p`, with the player or the rival to move, the
    // player playing perfectly from there.
    double ValueAt(const Position& p, bool playerToMove);
    // What the rules let the player do at `p` on his turn, each with its chance.
    std::vector<Option> Options(const Position& p);

private:
    struct State {
        int level, hp, he, uw, up, kw, kp, loupes, bandages, adLoupes, adBandages, rivalLoupes, rack, passes, fresh;
    };
    static uint64_t Key(const State& s);
    static int Standing(const State& s) { return s.uw + s.up + s.kw + s.kp; }

    static int BandageCap(int level);
    double NewLevel(int level, int loupes, int bandages, int passes);
    // Takes the advertisements' items the player may ask for now, as a careful one does.
    State Claim(State s) const;
    double NewRack(State s, int rack);
    double Turn(const State& s, bool player);
    double AfterDrink(State s, bool player, bool poison);
    double PlayerTurn(const State& s);
    double PerfectTurn(const State& s);
    // The perfect player's choices at `s`, each valued; `out` holds at most six.
    int PerfectOptions(const State& s, Option* out);
    State FromPosition(const Position& p) const;
    // Sweeps until `f` and every state it reaches hold still.
    template <class F>
    double Settle(F f);
    double BotTurn(const State& s);
    double BotChoose(const State& s);
    double DrinkUnknown(const State& s);
    double DrinkKnownPoison(const State& s);
    double RivalTurn(const State& s);
    bool MayLook(const State& s) const;
    bool MayBandage(const State& s) const;
    State SpendLoupe(State s) const;
    State SpendBandage(State s) const;

    DuelRules rules_;
    Policy policy_;
    std::vector<std::vector<RackDraw::Mix>> mixes_;  // per level
    bool usesAds_ = true;
    // Classic grants an empty item at the tap, so a player who taps twice never runs out.
    bool unlimited_ = false;
    struct Entry {
        double value = 0;
        int sweep = 0;
        bool busy = false;
    };
    double Memo(std::unordered_map<uint64_t, Entry>& memo, const State& s,
                double (BalanceModel::*compute)(const State&));
    double PlayerChoice(const State& s);
    double RivalChoice(const State& s);
    std::unordered_map<uint64_t, Entry> player_, rival_;
    int sweep_ = 0;
    double changed_ = 0;
};
