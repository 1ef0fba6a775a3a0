#include "game/widgets/CharacterStateAttack.h"

#include "game/widgets/CharacterAnimationCtrl.h"
#include "game/widgets/CharacterFSMMgr.h"

void CharacterStateAttack::OnEnter() { SetBool(ToAnimatorCondition::ToAttack, true); }

void CharacterStateAttack::OnUpdate() {
    if (!ReportWhenShown(RoleAnimatorName::Attack, RoleState::Attack)) return;
    // One swing, then idle: the change leaves this state before the frame ends.
    if (currAnimatorStateInfo().normalizedTime > 1.f) currFSMMgr()->charactorCtrl->ToIdle();
}

void CharacterStateAttack::OnLeave() { SetBool(ToAnimatorCondition::ToAttack, false); }
