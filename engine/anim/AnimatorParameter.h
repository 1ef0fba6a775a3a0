#pragma once
#include <string>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// A named input of an animator controller with its starting value.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.f;
    int defaultInt = 0;
    bool defaultBool = false;
};

}  // namespace engine
