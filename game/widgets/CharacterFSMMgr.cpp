/*
 * Switches a character between state objects that are built once and reused. ChangeState has
 * SwitchTo leave the old state and make the new one current, then enters it through one of the two
 * OnEnter forms. OnUpdate afterwards reaches only the current state.
 */
#include "game/widgets/CharacterFSMMgr.h"

#include "engine/core/Log.h"
#include "game/widgets/CharacterStateAttack.h"
#include "game/widgets/CharacterStateDeath.h"
#include "game/widgets/CharacterStateHurt.h"
#include "game/widgets/CharacterStateIdle.h"
#include "game/widgets/CharacterStateRun.h"

// Each state is given a reference to this machine, so the machine must stay at one address for as
// long as they live.
CharacterFSMMgr::CharacterFSMMgr(CharacterAnimationCtrl& ctrl) : charactorCtrl(&ctrl) {
    mStateDic.emplace(RoleState::Idle, std::make_unique<CharacterStateIdle>(*this));
    mStateDic.emplace(RoleState::Attack, std::make_unique<CharacterStateAttack>(*this));
    mStateDic.emplace(RoleState::Run, std::make_unique<CharacterStateRun>(*this));
    mStateDic.emplace(RoleState::Death, std::make_unique<CharacterStateDeath>(*this));
    mStateDic.emplace(RoleState::Hurt, std::make_unique<CharacterStateHurt>(*this));
    // The machine starts in None, which has no state object, so nothing is current yet.
}

void CharacterFSMMgr::OnUpdate() {
    if (currStateAbstract_) currStateAbstract_->OnUpdate();
}

CharacterStateAbstract* CharacterFSMMgr::SwitchTo(RoleState newState) {
    // Looked up before anything is left, so an unknown state changes nothing.
    auto it = mStateDic.find(newState);
    if (it == mStateDic.end()) {
        // None is only the starting value; staying put keeps the animator's booleans consistent.
        engine::Log::Errorf("CharacterFSMMgr: no state {}; pass Idle, Run, Attack, Hurt or Death", EnumName(newState));
        return nullptr;
    }
    // The old state leaves while it is still the current one. Asking for the state already held is
    // not skipped: Idle to Idle leaves and enters again.
    if (currStateAbstract_) currStateAbstract_->OnLeave();
    currStateEnum_ = newState;
    // A borrowed pointer; the map owns the object and keeps it as long as the machine lives.
    currStateAbstract_ = it->second.get();
    return currStateAbstract_;
}

void CharacterFSMMgr::ChangeState(RoleState newState) {
    if (CharacterStateAbstract* s = SwitchTo(newState)) s->OnEnter();
}

void CharacterFSMMgr::ChangeState(RoleState newState, RoleAnimatorName name) {
    if (CharacterStateAbstract* s = SwitchTo(newState)) s->OnEnter(name);
}
