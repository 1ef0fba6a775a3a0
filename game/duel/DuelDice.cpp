/*
 * Picks the source of each random draw and reports the value to the onDraw hook when one is set. A
 * rack draw comes from the replay hook if there is one, else from the engine's generator or the
 * current level's seeded stream; a rival draw skips the streams. Source, key, streams and current
 * level sit in one static store shared by all callers, so BeginLevel has an effect only after a
 * day or game seed is chosen.
 */
#include "game/duel/DuelDice.h"

#include <array>

#include "engine/core/Random.h"
#include "game/duel/RackStream.h"

namespace {

struct StreamState {
    enum class Source { Engine, Daily, GameSeed } source = Source::Engine;
    std::string key;  // the day or the game seed
    std::array<RackStream, 3> levels{};
    int level = 0;
};

StreamState& Store() {
    static StreamState d;
    return d;
}

int Draw(int minInclusive, int maxExclusive) {
    StreamState& d = Store();
    if (d.source == StreamState::Source::Engine) return engine::Random::Range(minInclusive, maxExclusive);
    return d.levels[static_cast<size_t>(d.level)].Range(minInclusive, maxExclusive);
}

int Heard(DuelDice::Stream stream, int value) {
    if (DuelDice::onDraw) DuelDice::onDraw(stream, value);
    return value;
}

void Use(StreamState::Source source, const std::string& key) {
    StreamState& d = Store();
    d.source = source;
    d.key = key;
    // Each BeginLevel also makes its level current, so the loop ends on level 2 and the reset to 0
    // must follow it.
    for (int l = 0; l < 3; ++l) DuelDice::BeginLevel(l);
    d.level = 0;
}

// Callers get a reference, so the empty answer for another source must outlive the call.
const std::string& KeyOf(StreamState::Source source) {
    static const std::string none;
    return Store().source == source ? Store().key : none;
}

}  // namespace

int DuelDice::Range(int minInclusive, int maxExclusive) {
    // A replayed draw leaves the level's stream where it was.
    if (replay) return Heard(Stream::Racks, replay(Stream::Racks, minInclusive, maxExclusive));
    return Heard(Stream::Racks, Draw(minInclusive, maxExclusive));
}

int DuelDice::RivalRange(int minInclusive, int maxExclusive) {
    if (replay) return Heard(Stream::Rival, replay(Stream::Rival, minInclusive, maxExclusive));
    return Heard(Stream::Rival, engine::Random::Range(minInclusive, maxExclusive));
}

void DuelDice::BeginLevel(int level) {
    StreamState& d = Store();
    // A level outside 0 to 2 leaves the current stream running on.
    if (d.source == StreamState::Source::Engine || level < 0 || level > 2) return;
    d.level = level;
    // Each level starts its stream afresh, so its racks do not depend on how many racks
    // the levels before took.
    d.levels[static_cast<size_t>(level)] = RackStream(d.key, level);
}

void DuelDice::UseDaily(const std::string& date) { Use(StreamState::Source::Daily, date); }
void DuelDice::UseGameSeed(const std::string& seed) { Use(StreamState::Source::GameSeed, seed); }

void DuelDice::UseEngine() {
    Store().source = StreamState::Source::Engine;
    Store().key.clear();
}

bool DuelDice::Daily() { return Store().source == StreamState::Source::Daily; }
const std::string& DuelDice::DailyDate() { return KeyOf(StreamState::Source::Daily); }
const std::string& DuelDice::GameSeed() { return KeyOf(StreamState::Source::GameSeed); }
