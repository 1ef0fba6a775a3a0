#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class BloodCtrl;

namespace engine {
class AnimatorController;
}

namespace content {

// The rival's acting: the animator controller whose states answer "IsDrink", "IsDeath",
// "isBtn" and "isDrink" with whole poses (body, arms, face), and a relief after a drink of
// water, and a gloating laugh when the player's own drink was poison. On the figure it also
// lets a fall finish while the game clock stands still, so the level-won screen shows him
// down rather than frozen mid-fall.
class RivalPoses : public engine::Behaviour {
    ENGINE_COMPONENT(RivalPoses)
public:
    static std::shared_ptr<const engine::AnimatorController> Controller();

    // The health pips the gloat watches (the player's); none outside the duel.
    engine::Ref<BloodCtrl> playerPips;

    void Update() override;
    void VisitRefs(engine::RefRemapper& r) override { r.Visit(playerPips); }

private:
    int lastHp_ = -1;
    float gloatLeft_ = 0.f;
};

}  // namespace content
