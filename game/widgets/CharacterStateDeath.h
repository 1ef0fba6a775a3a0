#pragma once
#include "game/widgets/CharacterStateAbstract.h"

// The character's death state: raises "ToDeath" while current and reports Death once the
// animator shows "Death". It stays until something else changes the state.
class CharacterStateDeath : public CharacterStateAbstract {
public:
    explicit CharacterStateDeath(CharacterFSMMgr& mgr) : CharacterStateAbstract(mgr) {}
    using CharacterStateAbstract::OnEnter;

    void OnEnter() override;
    void OnUpdate() override;
    void OnLeave() override;
};
