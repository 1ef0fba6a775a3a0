/*
 * Hashes a text key and level number into a 64-bit state, then steps that state for each number
 * drawn. Range folds a step into the caller's bounds, while SecretWord runs a separate generator
 * under its own key text.
 */
#include "game/duel/RackStream.h"

namespace {

uint64_t Fnv1a(const std::string& text) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

}  // namespace

RackStream::RackStream(const std::string& key, int level) : state_(Fnv1a(key + "/" + std::to_string(level))) {}

uint64_t RackStream::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// An empty range returns before Next, so it leaves the stream where it was.
int RackStream::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(maxExclusive - minInclusive);
    return minInclusive + static_cast<int>(Next() % span);
}

// Words count from 0 and the stream is replayed from its start on each call, so word 2 is the
// third output.
uint64_t RackStream::SecretWord(const std::string& key, int level, int rack, int word) {
    RackStream s;
    s.state_ = Fnv1a(key + "/secret/" + std::to_string(level) + "/" + std::to_string(rack));
    uint64_t v = 0;
    for (int i = 0; i <= word; ++i) v = s.Next();
    return v;
}
