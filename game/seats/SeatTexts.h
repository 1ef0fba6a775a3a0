#pragma once
#include <string>

// What the level-won and end screens say in a game for two: whose level or game it was,
// and the levels each seat has won. A game for one keeps its own texts.
class SeatTexts {
public:
    enum class Screen { LevelWon, GameWon, GameOver };
    struct Lines {
        std::string titleZh, titleEn, bodyZh, bodyEn;
    };
    // `winner` won the level (LevelWon) or the game; `wins1` and `wins2` are the levels
    // each seat has won so far.
    static Lines For(Screen screen, int winner, int wins1, int wins2);
    // "Levels won: player 1 2, player 2 1", in the current language.
    static std::string Tally(int wins1, int wins2);
};
