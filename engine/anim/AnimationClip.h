#pragma once
#include <glm/vec3.hpp>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace engine {

// Which part of a transform a curve drives.
enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
};

// A named animation: curves that pose transforms found by path from the animator's object
// ("" is the object itself, "Body/RightArm" a descendant), one property each. Rotation
// curves are Euler degrees, applied as the engine applies Euler angles.
class AnimationClip {
public:
    struct Binding {
        std::string path;
        AnimatedProperty property = AnimatedProperty::LocalPositionX;
        AnimationCurve curve;
    };
    using VectorKey = std::pair<float, glm::vec3>;

    AnimationClip() = default;
    explicit AnimationClip(std::string name, float length = 0.f, bool loop = false);

    std::string name;
    // Seconds; when left 0 the last key's time is used.
    float length = 0.f;
    bool loop = false;
    std::vector<Binding> bindings;

    // Replaces the curve for (path, property) or adds it.
    void SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
    // Three curves at once: x, y and z of the property group that `x` starts
    // (LocalPositionX, LocalEulerX or LocalScaleX), from (time, value) keys.
    void SetVectorCurve(const std::string& path, AnimatedProperty x, std::initializer_list<VectorKey> keys);
    float Length() const;
};

}  // namespace engine
