#pragma once
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "game/widgets/RoleState.h"

class CharacterFSMMgr;

// Drives the animator on its object through the character's states (idle, run, attack,
// hurt, death). Nothing happens before Init; the To... operations are what scene controls
// call by name.
class CharacterAnimationCtrl : public engine::Behaviour {
    ENGINE_COMPONENT(CharacterAnimationCtrl)
public:
    CharacterAnimationCtrl();
    // A copy gets a machine of its own (with no state yet) if the original had one.
    CharacterAnimationCtrl(const CharacterAnimationCtrl& other);
    ~CharacterAnimationCtrl() override;

    engine::Ref<engine::Animator> mAnimator;
    // Null before Init.
    CharacterFSMMgr* currFSMMgr() const { return currFSMMgr_.get(); }

    // Takes the animator on this object and makes the state machine.
    void Init();
    void ToIdle();
    void ToRun();
    void ToAttack();
    void ToHurt();
    void ToDeath();

    void Update() override;
    const engine::MethodTable& Methods() const override;
    void VisitRefs(engine::RefRemapper& r) override { r.Visit(mAnimator); }

private:
    void Change(RoleState state);

    std::unique_ptr<CharacterFSMMgr> currFSMMgr_;
};
