/*
 * Holds ToDeath true from entry to leaving; OnUpdate drops ReportWhenShown's result, so a finished
 * clip ends nothing.
 */
#include "game/widgets/CharacterStateDeath.h"

void CharacterStateDeath::OnEnter() { SetBool(ToAnimatorCondition::ToDeath, true); }

void CharacterStateDeath::OnUpdate() { ReportWhenShown(RoleAnimatorName::Death, RoleState::Death); }

void CharacterStateDeath::OnLeave() { SetBool(ToAnimatorCondition::ToDeath, false); }
