/*
 * Builds the two-player result lines from a winner and the two level counts. For fills both
 * languages at once and leaves the choice to the label, while Tally returns a single string in the
 * current language.
 */
#include "game/seats/SeatTexts.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/screens/LanguageManager.h"

namespace {
// "Player 1 leads 1 to 0" or "level 1 each": the score, led by whoever leads.
void Score(int wins1, int wins2, std::string& zh, std::string& en) {
    const int hi = std::max(wins1, wins2), lo = std::min(wins1, wins2);
    // Equal counts have no leader: 1 and 1 give "One level each.", 0 and 0 give "0 levels each."
    if (hi == lo) {
        zh = fmt::format("双方各赢 {} 关。", hi);
        en = hi == 1 ? std::string("One level each.") : fmt::format("{} levels each.", hi);
        return;
    }
    // The leader comes from the counts, not from who won the last level.
    const int lead = wins1 > wins2 ? 1 : 2;
    zh = fmt::format("玩家 {} 以 {} 比 {} 领先。", lead, hi, lo);
    en = fmt::format("Player {} leads {} to {}.", lead, hi, lo);
}

std::string Levels(int n) { return fmt::format("{} {}", n, n == 1 ? "level" : "levels"); }
}  // namespace

SeatTexts::Lines SeatTexts::For(Screen screen, int winner, int wins1, int wins2) {
    // Seats are numbered 1 and 2, so the loser is the other one.
    const int loser = winner == 1 ? 2 : 1;
    const int hi = std::max(wins1, wins2), lo = std::min(wins1, wins2);
    Lines l;
    switch (screen) {
        case Screen::LevelWon: {
            l.titleZh = fmt::format("玩家 {} 赢下本关！", winner);
            l.titleEn = fmt::format("Player {} won the level!", winner);
            std::string zh, en;
            // If seat 2 wins a level at 2 to 1 for seat 1, the English body reads "Player 1 is
            // down." and then "Player 1 leads 2 to 1."
            Score(wins1, wins2, zh, en);
            l.bodyZh = fmt::format("玩家 {} 倒下了，\n{}", loser, zh);
            l.bodyEn = fmt::format("Player {} is down.\n{}", loser, en);
            break;
        }
        case Screen::GameWon:
        case Screen::GameOver:
            // Both end screens share the title; only the body differs.
            l.titleZh = fmt::format("玩家 {} 获胜！", winner);
            l.titleEn = fmt::format("Player {} wins!", winner);
            if (screen == Screen::GameWon) {
                l.bodyZh = fmt::format("三关赢了 {} 关（{} 比 {}），最后一口属于玩家 {}。", hi, hi, lo, winner);
                // Winner 1 with counts 2 and 1 gives "2 levels to 1. The last sip is player 1's."
                // The higher count comes first whichever seat holds it.
                l.bodyEn = fmt::format("{} to {}. The last sip is player {}'s.", Levels(hi), lo, winner);
            } else {
                l.bodyZh = fmt::format("三关赢了 {} 关（{} 比 {}），即将返回主菜单……", hi, hi, lo);
                l.bodyEn = fmt::format("{} to {}. Back to the menu...", Levels(hi), lo);
            }
            break;
    }
    return l;
}

std::string SeatTexts::Tally(int wins1, int wins2) {
    if (LanguageManager::mLanguage == Language::English)
        return fmt::format("Levels won: player 1 {}, player 2 {}", wins1, wins2);
    return fmt::format("赢下的关：玩家 1 {} 关，玩家 2 {} 关", wins1, wins2);
}
