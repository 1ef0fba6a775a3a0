#pragma once
#include <cstdint>
#include <functional>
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

    // The rival's own draws (his pick, and his second pick after a put-back), on the
    // engine's generator; apart from the racks' so a record can hold and replay them.
    static int RivalRange(int minInclusive, int maxExclusive);

    // Each rack's secret for its commitment, on the daily challenge: a stream of its own per
    // level and rack, seeded from the date, so drawing it changes none of the racks.
    static uint64_t DailySecretWord(int level, int rack, int word);

    // Which draws a hook is about.
    enum class Stream { Racks, Rival };
    // A record hears every draw; a replay answers every draw from the recording instead of
    // the generators (when it returns a value in range).
    static inline std::function<void(Stream, int value)> onDraw;
    static inline std::function<int(Stream, int minInclusive, int maxExclusive)> replay;
};
