/*
 * Keeps keys sorted on insertion so that Evaluate can find the surrounding pair by binary search.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Key> keys) {
    for (const Key& k : keys) AddKey(k.time, k.value);
}

void AnimationCurve::AddKey(float time, float value) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), time, [](const Key& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == time) {
        it->value = value;
        return;
    }
    keys_.insert(it, Key{time, value});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The two returns above leave time strictly inside the key range, so hi is neither the first
    // key nor the end and hi - 1 is valid.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    auto lo = hi - 1;
    const float span = hi->time - lo->time;
    const float f = span > 0.f ? (time - lo->time) / span : 0.f;
    // With keys (0, 0) and (2, 10), time 0.5 gives f = 0.25 and the result 2.5.
    return lo->value + (hi->value - lo->value) * f;
}

float AnimationCurve::Duration() const { return keys_.empty() ? 0.f : keys_.back().time; }

}  // namespace engine
