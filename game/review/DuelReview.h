#pragma once
#include <string>
#include <vector>

#include "game/duel/BalanceModel.h"
#include "game/record/DuelRecord.h"

// A game looked back on: the record played through the rules again, each of the player's
// decisions valued by the exact model against what he could have done instead (from what
// he could know then, never the hidden cups), and each of the rival's moves with the
// reason his own rules gave it.
class DuelReview {
public:
    enum class Mark { Best, Fine, Costly };
    // Within this of the best option a choice is the best; within kFine it is fine.
    static constexpr double kBest = 0.001;
    static constexpr double kFine = 0.03;
    static Mark MarkFor(double chosen, double best);

    // What the rival could count when he moved, and what came of it.
    struct RivalMove {
        int water = 0, poison = 0;  // standing when he reached for a cup
        int loupesLeft = 0;         // his looks left this level, before this move
        int loupesPerLevel = 0;
        int lookMargin = 0;
        bool looked = false;
        bool putBack = false;  // his look found poison: back it went, he took another
        bool drankPoison = false;
    };
    // One line of why he did it and what came of it.
    static std::string RivalLine(const RivalMove& move, bool english);

    struct Step {
        bool player = true;
        int level = 0;  // 0 for the first
        int rack = 0;   // the rack's number in the game, from 0
        // The player's decision: what he chose, its chance and the best option's.
        BalanceModel::Choice choice = BalanceModel::Choice::DrinkUnknown;
        Mark mark = Mark::Best;
        double chosen = 0, best = 0;
        BalanceModel::Choice bestChoice = BalanceModel::Choice::DrinkUnknown;
        // The chance to win the game once the move and what it showed are known.
        double after = 0;
        bool poison = false;  // a drink's or a look's finding
        RivalMove rival;
    };

    struct Result {
        bool ok = false;
        std::string error;  // why there is no review
        bool finished = false, won = false;
        std::string rules;
        double start = 0;  // the chance to win as the first rack stood
        std::vector<Step> steps;
    };
    static Result Of(const DuelRecord& record);

    // "drank an unseen cup", in the language asked for.
    static std::string ChoiceText(BalanceModel::Choice choice, bool english);
    // "look with the magnifier first": the same choice as advice.
    static std::string AdviceText(BalanceModel::Choice choice, bool english);
};
