#pragma once
#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
class AnimatorController;
}

namespace content {

// The rival's acting: the animator controller whose states answer "IsDrink", "IsDeath",
// "isBtn" and "isDrink" with whole poses (body, arms, face), and a relief after a drink of
// water. On the figure it also lets a fall finish while the game clock stands still, so the
// level-won screen shows him down rather than frozen mid-fall.
class RivalPoses : public engine::Behaviour {
    ENGINE_COMPONENT(RivalPoses)
public:
    static std::shared_ptr<const engine::AnimatorController> Controller();

    void Update() override;
};

}  // namespace content
