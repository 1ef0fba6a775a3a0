/*
 * Stores a clip's curves as a flat list holding one binding per path and property, which callers
 * fill through SetCurve or SetVectorCurve.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

AnimationClip::AnimationClip(std::string clipName, float clipLength, bool loops)
    : name(std::move(clipName)), length(clipLength), loop(loops) {}

void AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
    // A replaced curve keeps its place in the list, so the order of bindings is stable.
    for (auto& b : bindings) {
        if (b.path == path && b.property == property) {
            b.curve = std::move(curve);
            return;
        }
    }
    bindings.push_back(Binding{std::move(path), property, std::move(curve)});
}

void AnimationClip::SetVectorCurve(const std::string& path, AnimatedProperty x, std::initializer_list<VectorKey> keys) {
    for (int axis = 0; axis < 3; ++axis) {
        AnimationCurve curve;
        for (const auto& [time, value] : keys) curve.AddKey(time, value[axis]);
        // Relies on x, y and z being neighbours in AnimatedProperty: LocalEulerX plus 1 is
        // LocalEulerY.
        SetCurve(path, static_cast<AnimatedProperty>(static_cast<int>(x) + axis), std::move(curve));
    }
}

float AnimationClip::Length() const {
    if (length > 0.f) return length;
    float longest = 0.f;
    for (const auto& b : bindings) longest = std::max(longest, b.curve.Duration());
    return longest;
}

}  // namespace engine
