#pragma once
#include <string>
#include <string_view>

namespace engine {

// A snapshot of the animator's state on a layer.
struct AnimatorStateInfo {
    std::string name;
    // Played fraction of the clip: 1 after one clip length; keeps growing (loops included).
    float normalizedTime = 0.f;
    // Seconds of one pass through the clip (at speed 1).
    float length = 0.f;
    float speed = 1.f;
    bool loop = false;

    // The state's name, also as "Base Layer.<name>".
    bool IsName(std::string_view stateName) const;
};

}  // namespace engine
