/*
 * Holds ToIdle true from entry to leaving, and OnUpdate reports Idle only while the animator shows
 * it.
 */
#include "game/widgets/CharacterStateIdle.h"

void CharacterStateIdle::OnEnter() { SetBool(ToAnimatorCondition::ToIdle, true); }

void CharacterStateIdle::OnUpdate() { ReportWhenShown(RoleAnimatorName::Idle, RoleState::Idle); }

void CharacterStateIdle::OnLeave() { SetBool(ToAnimatorCondition::ToIdle, false); }
