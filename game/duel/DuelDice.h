#pragma once
#include <cstdint>
#include <string>

// Where the racks' random draws come from. Normally the engine's generator (seeded from
// --seed or the clock). For the daily challenge each level draws its racks from a stream
// of its own seeded from the date, so everyone meets the same racks that day whatever
// they choose: the rival's picks and the bot stay on the engine's generator.
class DuelDice {
public:
    // Lower bound included, upper bound excluded, like engine::Random::Range.
    static int Range(int minInclusive, int maxExclusive);
    // The level whose stream the next draws take (daily only).
    static void BeginLevel(int level);
    static void UseDaily(const std::string& date);
    static void UseEngine();
    static bool Daily();
    static const std::string& DailyDate();
};
