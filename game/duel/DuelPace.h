#pragma once

// How fast the duel's fixed waits and animations run: 1 as the game was built, 0.5 with
// "quick turns". Every duel moment that lasts a fixed time scales it through here.
class DuelPace {
public:
    static float Factor();
    static bool Quick();
    static void SetQuick(bool quick);
    // `seconds` of the built-in pace, at the chosen pace.
    static float Seconds(float seconds) { return seconds * Factor(); }
};
