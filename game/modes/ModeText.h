#pragma once
#include <string>

// Texts the modes write at run time, in the current language.
class ModeText {
public:
    static bool English();
    // The mode's name as the menu shows it; the standard one's for a name of no mode.
    static std::string ModeName(const std::string& mode);
    // The line that sums the mode up.
    static std::string ModeInfo(const std::string& mode);
    // `zh` or `en`, whichever language is on.
    static std::string Pick(const std::string& zh, const std::string& en) { return English() ? en : zh; }
};
