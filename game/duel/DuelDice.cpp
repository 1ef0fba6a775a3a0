#include "game/duel/DuelDice.h"

#include <array>

#include "engine/core/Random.h"

namespace {

// SplitMix64: tiny, and the same numbers on every platform and compiler, which the
// standard library's distributions do not promise.
struct SplitMix {
    uint64_t state = 0;
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
};

struct DailyState {
    bool on = false;
    std::string date;
    std::array<SplitMix, 3> levels{};
    int level = 0;
};

DailyState& Store() {
    static DailyState d;
    return d;
}

uint64_t Fnv1a(const std::string& text) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

}  // namespace

namespace {

int Draw(int minInclusive, int maxExclusive) {
    DailyState& d = Store();
    if (!d.on) return engine::Random::Range(minInclusive, maxExclusive);
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(maxExclusive - minInclusive);
    return minInclusive + static_cast<int>(d.levels[static_cast<size_t>(d.level)].Next() % span);
}

int Heard(DuelDice::Stream stream, int value) {
    if (DuelDice::onDraw) DuelDice::onDraw(stream, value);
    return value;
}

}  // namespace

int DuelDice::Range(int minInclusive, int maxExclusive) {
    if (replay) return Heard(Stream::Racks, replay(Stream::Racks, minInclusive, maxExclusive));
    return Heard(Stream::Racks, Draw(minInclusive, maxExclusive));
}

int DuelDice::RivalRange(int minInclusive, int maxExclusive) {
    if (replay) return Heard(Stream::Rival, replay(Stream::Rival, minInclusive, maxExclusive));
    return Heard(Stream::Rival, engine::Random::Range(minInclusive, maxExclusive));
}

uint64_t DuelDice::DailySecretWord(int level, int rack, int word) {
    SplitMix s{Fnv1a(Store().date + "/secret/" + std::to_string(level) + "/" + std::to_string(rack))};
    uint64_t v = 0;
    for (int i = 0; i <= word; ++i) v = s.Next();
    return v;
}

void DuelDice::BeginLevel(int level) {
    DailyState& d = Store();
    if (!d.on || level < 0 || level > 2) return;
    d.level = level;
    // Each level starts its stream afresh, so its racks do not depend on how many racks
    // the levels before took.
    d.levels[static_cast<size_t>(level)].state = Fnv1a(d.date + "/" + std::to_string(level));
}

void DuelDice::UseDaily(const std::string& date) {
    DailyState& d = Store();
    d.on = true;
    d.date = date;
    for (int l = 0; l < 3; ++l) BeginLevel(l);
    d.level = 0;
}

void DuelDice::UseEngine() {
    Store().on = false;
    Store().date.clear();
}

bool DuelDice::Daily() { return Store().on; }
const std::string& DuelDice::DailyDate() { return Store().date; }
