#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class BloodCtrl;
class LevelMgr;

namespace engine {
class Animator;
class AnimatorController;
}  // namespace engine

namespace content {

// The rival's acting: the animator controller whose states answer "IsDrink", "IsDeath",
// "isBtn" and "isDrink" with whole poses (body, arms, face), and a relief after a drink of
// water, a gloating laugh when the player's own drink was poison and a worried gulp when
// it was water (his odds got worse). On the figure it also lets a fall finish while the
// game clock stands still, so the level-won screen shows him down rather than frozen
// mid-fall, and has him on his feet once that screen is gone.
class RivalPoses : public engine::Behaviour {
    ENGINE_COMPONENT(RivalPoses)
public:
    static std::shared_ptr<const engine::AnimatorController> Controller();

    // The health pips the gloat watches (the player's); none outside the duel.
    engine::Ref<BloodCtrl> playerPips;

    void Update() override;
    void VisitRefs(engine::RefRemapper& r) override {
        r.Visit(playerPips);
        r.Visit(duel_);
    }

    // Seconds after the player's result before he reacts (a laugh at poison, worry at
    // water): the result's own sound comes first.
    static constexpr float kReactSeconds = 0.3f;

private:
    // His hand hovers over a cup or two while his turn nears; his eyes follow the cup that
    // matters now. Laid over the animator's pose; none of it reads what the cups hold.
    void Act(engine::Animator& animator);
    glm::vec3 HoverTarget(bool& hovering);
    LevelMgr* Duel();
    // Knocked out behind the level-won screen: up as the next level shows.
    void GetUp(engine::Animator& animator);

    int lastHp_ = -1;
    int lastDrunk_ = -1;
    bool reactGloat_ = false;
    float reactLeft_ = 0.f;
    float reactIn_ = -1.f;
    float sinceHisWait_ = 0.f;
    float hoverWeight_ = 0.f;
    glm::vec2 look_{0.f};
    engine::Ref<LevelMgr> duel_;
    int findIn_ = 0;
    bool knockedOut_ = false;
    bool up_ = false;
};

}  // namespace content
