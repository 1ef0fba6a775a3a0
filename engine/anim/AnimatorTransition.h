#pragma once
#include <vector>

#include "engine/anim/AnimatorCondition.h"

namespace engine {

// A way from one state (or from any state) to another. It fires when every condition
// holds and, with hasExitTime, once the source state's normalized time has reached
// exitTime (for a looping state with exitTime below 1: each time a loop passes it).
// The poses then blend over `duration` seconds. Triggers it reads are consumed.
struct AnimatorTransition {
    int destination = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.f;
    float duration = 0.f;
    // For transitions from any state: may it fire while the destination is already current?
    bool canTransitionToSelf = false;
};

}  // namespace engine
