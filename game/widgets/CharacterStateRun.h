#pragma once
#include "game/widgets/CharacterStateAbstract.h"

// The character's run state: raises "ToRun" while current and reports Run once the animator
// shows "Run".
class CharacterStateRun : public CharacterStateAbstract {
public:
    explicit CharacterStateRun(CharacterFSMMgr& mgr) : CharacterStateAbstract(mgr) {}
    using CharacterStateAbstract::OnEnter;

    void OnEnter() override;
    void OnUpdate() override;
    void OnLeave() override;
};
