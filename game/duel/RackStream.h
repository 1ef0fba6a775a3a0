#pragma once
#include <cstdint>
#include <string>

// One level's racks drawn from a generator of their own, seeded from a text (the day of a
// daily challenge, or a game's seed): the same text gives the same racks whatever else the
// game draws, so anyone can deal them again from the text alone.
class RackStream {
public:
    RackStream() = default;
    RackStream(const std::string& key, int level);
    // Lower bound included, upper bound excluded; the lower bound when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Word `word` of a rack's secret from the key's own stream per level and rack, apart
    // from the racks', so drawing it changes none of them.
    static uint64_t SecretWord(const std::string& key, int level, int rack, int word);

private:
    // SplitMix64: tiny, and the same numbers on every platform and compiler, which the
    // standard library's distributions do not promise.
    uint64_t Next();
    uint64_t state_ = 0;
};
