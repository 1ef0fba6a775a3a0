#pragma once
#include <string>

#include "game/modes/Results.h"

// One try a day at racks everyone shares: they come from a generator of their own seeded
// from the date (the rival's picks and the bot keep the run's generator). The try is
// stored when it starts, its result when the game ends, with a line to share.
class DailyChallenge {
public:
    static constexpr const char* kKey = "LastSip.Daily";

    // The device's local date, YYYY-MM-DD.
    static std::string Today();
    // True for a real calendar date in that form.
    static bool ValidDate(const std::string& date);

    // The next start plays the challenge of `date`; `anyTries` lets a developer replay it.
    // An uncounted try (another day's code pasted) plays that day's racks once and stores
    // nothing: the day's own try, and today's, stay as they were.
    static void Arm(const std::string& date, bool anyTries = false, bool counted = true);
    static bool Armed();
    // Nothing armed (a test's fresh start).
    static void Disarm();
    // Called by the start control: begins the armed challenge, if any and if allowed.
    static bool BeginIfArmed();
    static bool Active();
    static const std::string& Date();
    // Back to the run's generator (the menu calls this).
    static void Leave();

    // Whether `date`'s try is spent, and how it went (played false while it runs).
    static bool Tried(const std::string& date);
    // The date of the last try stored, or empty.
    static std::string StoredDate();
    static bool Result(const std::string& date, GameRecord& out);
    static void Finish(const GameRecord& game);

    // "Last Sip 2026-12-24: level 3, 2 pips left", in the current language.
    static std::string ShareLine(const std::string& date, const GameRecord& game);
};
