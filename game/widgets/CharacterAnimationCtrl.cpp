/*
 * Gives scene controls named operations that move a character between its states. Init finds the
 * animator and builds the state machine; after that each To... call goes through Change to the
 * machine, and Update passes it every frame. The machine reaches the animator back through this
 * controller.
 */
#include "game/widgets/CharacterAnimationCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/widgets/CharacterFSMMgr.h"

// Defined here, where CharacterFSMMgr is a complete type; the header only declares it, which is
// not enough for the unique_ptr to delete it.
CharacterAnimationCtrl::CharacterAnimationCtrl() = default;

CharacterAnimationCtrl::CharacterAnimationCtrl(const CharacterAnimationCtrl& other)
    : Behaviour(other), mAnimator(other.mAnimator) {
    // The machine points back to its controller, so the copy needs one built on itself; one taken
    // from the original would drive the original's animator.
    if (other.currFSMMgr_) currFSMMgr_ = std::make_unique<CharacterFSMMgr>(*this);
}

CharacterAnimationCtrl::~CharacterAnimationCtrl() = default;

void CharacterAnimationCtrl::Init() {
    mAnimator = GetComponent<engine::Animator>();
    // Only a warning: the machine is still made and changes state, but its states find no animator
    // to set.
    if (!mAnimator)
        engine::Log::Warningf("CharacterAnimationCtrl on '{}' has no Animator beside it; its states will move nothing",
                              gameObject().name());
    // A repeated Init replaces the machine, and the new one starts with no current state.
    currFSMMgr_ = std::make_unique<CharacterFSMMgr>(*this);
}

void CharacterAnimationCtrl::Update() {
    if (currFSMMgr_) currFSMMgr_->OnUpdate();
}

void CharacterAnimationCtrl::Change(RoleState state) {
    // A call before Init is logged and dropped; it is not replayed once Init has run.
    if (!currFSMMgr_) {
        engine::Log::Errorf("CharacterAnimationCtrl on '{}': To{} before Init; call Init first", gameObject().name(),
                            EnumName(state));
        return;
    }
    currFSMMgr_->ChangeState(state);
}

void CharacterAnimationCtrl::ToIdle() { Change(RoleState::Idle); }
void CharacterAnimationCtrl::ToRun() { Change(RoleState::Run); }
void CharacterAnimationCtrl::ToAttack() { Change(RoleState::Attack); }
void CharacterAnimationCtrl::ToHurt() { Change(RoleState::Hurt); }
void CharacterAnimationCtrl::ToDeath() { Change(RoleState::Death); }

const engine::MethodTable& CharacterAnimationCtrl::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<CharacterAnimationCtrl>({
        {"Init", &CharacterAnimationCtrl::Init},
        {"ToIdle", &CharacterAnimationCtrl::ToIdle},
        {"ToRun", &CharacterAnimationCtrl::ToRun},
        {"ToAttack", &CharacterAnimationCtrl::ToAttack},
        {"ToHurt", &CharacterAnimationCtrl::ToHurt},
        {"ToDeath", &CharacterAnimationCtrl::ToDeath},
    });
    return table;
}
