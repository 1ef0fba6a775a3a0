#pragma once
#include <map>
#include <memory>

#include "game/widgets/CharacterStateAbstract.h"
#include "game/widgets/RoleAnimatorName.h"
#include "game/widgets/RoleState.h"

class CharacterAnimationCtrl;

// Holds one state object per character state and the current one. Owned by its controller,
// which it reaches through charactorCtrl. Until the first change there is no current state.
class CharacterFSMMgr {
public:
    explicit CharacterFSMMgr(CharacterAnimationCtrl& ctrl);
    CharacterFSMMgr(const CharacterFSMMgr&) = delete;
    CharacterFSMMgr& operator=(const CharacterFSMMgr&) = delete;

    CharacterAnimationCtrl* const charactorCtrl;

    RoleState currStateEnum() const { return currStateEnum_; }
    // Null until the first change.
    CharacterStateAbstract* currStateAbstract() const { return currStateAbstract_; }

    // The current state's per-frame work.
    void OnUpdate();
    // Leaves the current state and enters newState, raising its boolean.
    void ChangeState(RoleState newState);
    // The same, but entering through OnEnter(name), which raises nothing.
    void ChangeState(RoleState newState, RoleAnimatorName name);

private:
    // The state object for newState after leaving the current one; null (and a log line)
    // for a state the map does not hold.
    CharacterStateAbstract* SwitchTo(RoleState newState);

    RoleState currStateEnum_ = RoleState::None;
    CharacterStateAbstract* currStateAbstract_ = nullptr;
    std::map<RoleState, std::unique_ptr<CharacterStateAbstract>> mStateDic;
};
