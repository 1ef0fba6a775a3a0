#pragma once
#include <cstdint>

namespace engine {

// The engine-wide generator: seeded from --seed or the clock, so a seed replays a run.
class Random {
public:
    static void InitState(uint64_t seed);
    // Lower bound included, upper bound excluded; min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Both ends included.
    static float Range(float minInclusive, float maxInclusive);
    // In [0, 1].
    static float value();
    // A fresh 32-bit value from the engine generator.
    static uint32_t NextUInt();
};

}  // namespace engine
