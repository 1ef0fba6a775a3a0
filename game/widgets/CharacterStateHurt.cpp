/*
 * Holds ToHurt true from entry to leaving; unlike the attack state, OnUpdate never requests idle.
 */
#include "game/widgets/CharacterStateHurt.h"

void CharacterStateHurt::OnEnter() { SetBool(ToAnimatorCondition::ToHurt, true); }

void CharacterStateHurt::OnUpdate() { ReportWhenShown(RoleAnimatorName::Hurt, RoleState::Hurt); }

void CharacterStateHurt::OnLeave() { SetBool(ToAnimatorCondition::ToHurt, false); }
