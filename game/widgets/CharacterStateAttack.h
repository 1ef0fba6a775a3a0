#pragma once
#include "game/widgets/CharacterStateAbstract.h"

// The character's attack state: raises "ToAttack" while current, reports Attack once the
// animator shows "Attack", and goes back to idle by itself when the clip has played once.
class CharacterStateAttack : public CharacterStateAbstract {
public:
    explicit CharacterStateAttack(CharacterFSMMgr& mgr) : CharacterStateAbstract(mgr) {}
    using CharacterStateAbstract::OnEnter;

    void OnEnter() override;
    void OnUpdate() override;
    void OnLeave() override;
};
