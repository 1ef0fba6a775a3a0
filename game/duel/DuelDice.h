#pragma once
#include <functional>
#include <string>

// Where the racks' random draws come from. The engine's generator for a run from --seed
// (seeded from it). Otherwise each level draws its racks from a stream of its own
// (`RackStream`), seeded from the day for the daily challenge or from the game's own seed,
// so the day or the seed alone deals the same racks whatever the play: the rival's picks
// and the bot stay on the engine's generator.
class DuelDice {
public:
    // Lower bound included, upper bound excluded, like engine::Random::Range.
    static int Range(int minInclusive, int maxExclusive);
    // The level whose stream the next draws take (a stream's racks only).
    static void BeginLevel(int level);
    static void UseDaily(const std::string& date);
    // The racks of the game seed `seed` (its text as a share code writes it).
    static void UseGameSeed(const std::string& seed);
    static void UseEngine();
    static bool Daily();
    static const std::string& DailyDate();
    // The game seed in use, empty on the engine's generator or a day's stream.
    static const std::string& GameSeed();

    // The rival's own draws (his pick, and his second pick after a put-back), on the
    // engine's generator; apart from the racks' so a record can hold and replay them.
    static int RivalRange(int minInclusive, int maxExclusive);

    // Which draws a hook is about.
    enum class Stream { Racks, Rival };
    // A record hears every draw; a replay answers every draw from the recording instead of
    // the generators (when it returns a value in range).
    static inline std::function<void(Stream, int value)> onDraw;
    static inline std::function<int(Stream, int minInclusive, int maxExclusive)> replay;
};
