#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorTransition.h"

namespace engine {

// A state of the controller's only layer: a clip played at a speed, and the transitions
// that leave it. A state without a clip (or with a still one) lasts one second.
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.f;
    std::vector<AnimatorTransition> transitions;

    float Length() const;
    bool Loops() const { return clip && clip->loop; }
};

}  // namespace engine
