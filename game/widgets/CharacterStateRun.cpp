/*
 * Holds ToRun true from entry to leaving; OnUpdate reports Run but requests no change of state.
 */
#include "game/widgets/CharacterStateRun.h"

void CharacterStateRun::OnEnter() { SetBool(ToAnimatorCondition::ToRun, true); }

void CharacterStateRun::OnUpdate() { ReportWhenShown(RoleAnimatorName::Run, RoleState::Run); }

void CharacterStateRun::OnLeave() { SetBool(ToAnimatorCondition::ToRun, false); }
