#pragma once
#include <initializer_list>
#include <vector>

namespace engine {

// Keyframed values over time, read with linear interpolation and held flat before the
// first key and after the last.
class AnimationCurve {
public:
    struct Key {
        float time = 0.f;
        float value = 0.f;
    };

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Key> keys);

    // Keeps the keys sorted by time; a key at an existing time replaces it.
    void AddKey(float time, float value);
    float Evaluate(float time) const;
    const std::vector<Key>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    // The time of the last key (0 when empty).
    float Duration() const;

private:
    std::vector<Key> keys_;
};

}  // namespace engine
