#pragma once
#include "game/widgets/CharacterStateAbstract.h"

// The character's idle state: raises "ToIdle" while current and reports Idle once the animator
// shows "Idle".
class CharacterStateIdle : public CharacterStateAbstract {
public:
    explicit CharacterStateIdle(CharacterFSMMgr& mgr) : CharacterStateAbstract(mgr) {}
    using CharacterStateAbstract::OnEnter;

    void OnEnter() override;
    void OnUpdate() override;
    void OnLeave() override;
};
