/*
 * Draws numbers from the current World's generator. Each draw advances that shared state, so
 * replaying a seed also needs the same order of calls.
 */
#include "engine/core/Random.h"

#include <random>

#include "engine/core/World.h"

namespace engine {

void Random::InitState(uint64_t seed) { World::Current().rng().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    // Returns without drawing, so an empty range leaves the generator where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(2, 5) gives 2, 3 or 4.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(World::Current().rng());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Draw on a closed interval: uniform_real_distribution excludes its upper end.
    const double u = static_cast<double>(World::Current().rng()() >> 11) / static_cast<double>((1ull << 53) - 1);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
}

float Random::value() { return Range(0.f, 1.f); }

uint32_t Random::NextUInt() { return static_cast<uint32_t>(World::Current().rng()() >> 32); }

}  // namespace engine
