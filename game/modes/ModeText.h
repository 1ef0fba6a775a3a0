#pragma once
#include <string>

#include "game/duel/DuelRules.h"

// Texts the modes write at run time, in the current language.
class ModeText {
public:
    static bool English();
    static std::string ModeName(DuelRules::Mode mode);
    // `zh` or `en`, whichever language is on.
    static std::string Pick(const std::string& zh, const std::string& en) { return English() ? en : zh; }
};
