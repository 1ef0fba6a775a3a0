#pragma once
#include "engine/anim/AnimatorStateInfo.h"
#include "game/widgets/RoleAnimatorName.h"
#include "game/widgets/RoleState.h"
#include "game/widgets/ToAnimatorCondition.h"

namespace engine {
class Animator;
}
class CharacterFSMMgr;

// The base of a character's animation states. A state raises its boolean on entry, lowers
// it on leaving, and while current reports through "CurrState" when the animator has
// reached its animator state. In the base every operation does nothing.
class CharacterStateAbstract {
public:
    explicit CharacterStateAbstract(CharacterFSMMgr& mgr);
    virtual ~CharacterStateAbstract() = default;
    CharacterStateAbstract(const CharacterStateAbstract&) = delete;
    CharacterStateAbstract& operator=(const CharacterStateAbstract&) = delete;

    CharacterFSMMgr* currFSMMgr() const { return currFSMMgr_; }
    // Layer 0 of the animator as the last OnUpdate read it.
    const engine::AnimatorStateInfo& currAnimatorStateInfo() const { return currAnimatorStateInfo_; }
    void SetCurrAnimatorStateInfo(const engine::AnimatorStateInfo& info) { currAnimatorStateInfo_ = info; }

    virtual void OnEnter();
    virtual void OnEnter(RoleAnimatorName name);
    virtual void OnUpdate();
    virtual void OnLeave();

protected:
    // The controller's animator, or null when it has none (then states change nothing).
    engine::Animator* animator() const;
    void SetBool(ToAnimatorCondition parameter, bool value) const;
    // Reads layer 0 into currAnimatorStateInfo; when the animator is in `shown`, writes
    // `reported` to "CurrState" and returns true.
    bool ReportWhenShown(RoleAnimatorName shown, RoleState reported);

private:
    CharacterFSMMgr* currFSMMgr_;
    engine::AnimatorStateInfo currAnimatorStateInfo_;
};
