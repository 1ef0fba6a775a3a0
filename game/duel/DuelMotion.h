#pragma once

// The "reduced motion" setting: no shaking, no flashing of the screen, and the drinking
// close-up brings the cup only part of the way to the eye. Waits and timings stay as they
// are, so the duel plays the same either way.
class DuelMotion {
public:
    // The share of the way to the eye a cup travels for the close-up when reduced.
    static constexpr float kReducedApproach = 0.45f;

    static bool Reduced();
    static void SetReduced(bool reduced);
};
