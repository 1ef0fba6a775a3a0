#pragma once

// The one switch for debug log lines. The game manager names it `isDbugLog`; it lives
// here so the player record can read it without knowing the manager.
struct DebugSwitch {
    static inline bool on = true;
};
