#pragma once
#include "game/widgets/CharacterStateAbstract.h"

// The character's hurt state: raises "ToHurt" while current and reports Hurt once the animator
// shows "Hurt". It stays until something else changes the state.
class CharacterStateHurt : public CharacterStateAbstract {
public:
    explicit CharacterStateHurt(CharacterFSMMgr& mgr) : CharacterStateAbstract(mgr) {}
    using CharacterStateAbstract::OnEnter;

    void OnEnter() override;
    void OnUpdate() override;
    void OnLeave() override;
};
