/*
 * Supplies what the character states share: empty default steps, and access to the animator by way
 * of the machine and its controller. Without an animator the helpers do nothing, so states need no
 * checks of their own.
 */
#include "game/widgets/CharacterStateAbstract.h"

#include "engine/anim/Animator.h"
#include "game/widgets/CharacterAnimationCtrl.h"
#include "game/widgets/CharacterFSMMgr.h"

CharacterStateAbstract::CharacterStateAbstract(CharacterFSMMgr& mgr) : currFSMMgr_(&mgr) {}

void CharacterStateAbstract::OnEnter() {}
void CharacterStateAbstract::OnEnter(RoleAnimatorName /*name*/) {}
void CharacterStateAbstract::OnUpdate() {}
void CharacterStateAbstract::OnLeave() {}

// Fetched anew on each call, so a changed mAnimator on the controller takes effect at once.
engine::Animator* CharacterStateAbstract::animator() const {
    CharacterAnimationCtrl* ctrl = currFSMMgr_->charactorCtrl;
    return ctrl ? ctrl->mAnimator.Get() : nullptr;
}

void CharacterStateAbstract::SetBool(ToAnimatorCondition parameter, bool value) const {
    if (engine::Animator* a = animator()) a->SetBool(EnumName(parameter), value);
}

// Meant to be asked repeatedly: it returns false until layer 0 of the animator is in the state
// named by shown, then writes reported as a number into the CurrState parameter and returns true.
bool CharacterStateAbstract::ReportWhenShown(RoleAnimatorName shown, RoleState reported) {
    engine::Animator* a = animator();
    if (!a) return false;
    currAnimatorStateInfo_ = a->GetCurrentAnimatorStateInfo(0);
    if (!currAnimatorStateInfo_.IsName(EnumName(shown))) return false;
    a->SetInteger(EnumName(ToAnimatorCondition::CurrState), static_cast<int>(reported));
    return true;
}
