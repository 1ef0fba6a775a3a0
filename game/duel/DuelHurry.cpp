/*
 * Turns presses into a speed for the game clock. While enabled it owns the event system's two
 * press hooks, which keep count of what is held and spot double taps; Update then drops a skip
 * that has outlived its wait and sets the clock's speed each frame. Disabling gives back the
 * hooks, forgets what was held and returns the speed to 1.
 */
#include "game/duel/DuelHurry.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/duel/DuelMoments.h"
#include "game/duel/HudBanner.h"
#include "game/duel/LevelMgr.h"

float DuelHurry::ReadableDelta() {
    // Worked out from the unscaled step, as the speed may change during a frame; an
    // unhurried frame keeps its exact step.
    const float step = engine::Time::deltaTime();
    // With an unscaled step of 0.02 s at time scale 1 this is 0.04 s, so a 4x step of 0.08 s is
    // cut to 0.04 s.
    const float most = engine::Time::unscaledDeltaTime() * engine::Time::timeScale() * kReadableSpeed;
    return std::min(step, most);
}

void DuelHurry::VisitRefs(engine::RefRemapper& r) { r.Visit(_Level); }

void DuelHurry::OnEnable() {
    engine::Ref<DuelHurry> self = this;
    auto& events = engine::EventSystem::Current();
    events.onActionKey = [self](bool down) {
        if (!self) return;
        // A release whose press came before the hook was set must not take the count below zero.
        self->keysDown_ = std::max(0, self->keysDown_ + (down ? 1 : -1));
        if (down) self->Pressed();
    };
    events.onUnclaimedPress = [self](int pointer, bool down) {
        if (!self) return;
        auto& held = self->pointersDown_;
        // Erased on a press too, so a pointer pressed twice without a release is held once.
        std::erase(held, pointer);
        if (!down) return;
        held.push_back(pointer);
        self->Pressed();
    };
}

void DuelHurry::OnDisable() {
    auto& events = engine::EventSystem::Current();
    events.onActionKey = nullptr;
    events.onUnclaimedPress = nullptr;
    keysDown_ = 0;
    pointersDown_.clear();
    skipAsked_ = false;
    engine::Time::SetSpeed(1.f);
}

void DuelHurry::Pressed() {
    const double now = engine::Time::unscaledTime();
    // Presses at 10.0 and 10.2 s make a pair; -1 means no press is waiting for its partner.
    const bool second = lastPress_ >= 0.0 && now - lastPress_ < kDoubleTapSeconds;
    // A third quick press starts a new pair rather than asking twice.
    lastPress_ = second ? -1.0 : now;
    if (!second) return;
    LevelMgr* level = _Level.Get();
    if (!level || !level->InFixedWait()) return;
    skipAsked_ = true;
    // Ties the skip to this wait, so it cannot run on into the next one.
    skipWait_ = level->WaitNumber();
}

bool DuelHurry::BannerStillReading() const {
    LevelMgr* level = _Level.Get();
    DuelMoments* moments = level ? level->_Moments.Get() : nullptr;
    if (!moments) return false;
    for (HudBanner* b : {moments->_TurnBanner.Get(), moments->_ResultBanner.Get()}) {
        if (b && b->showing() && b->shownSeconds() < kBannerReadSeconds) return true;
    }
    return false;
}

float DuelHurry::SpeedNow() const {
    LevelMgr* level = _Level.Get();
    // Only the duel's own waits, never a screen that stops or slows the game.
    if (!level || !level->InFixedWait() || engine::Time::timeScale() != 1.f) return 1.f;
    if (skipAsked_ && !BannerStillReading()) {
        const float frame = engine::Time::unscaledDeltaTime();
        // A 0.01 s frame would allow 40x and is held to 24x; a 0.04 s frame gets 10x, which is 0.4
        // s of game time.
        return frame > 0.f ? std::min(kSkipSpeed, kSkipStepSeconds / frame) : kSkipSpeed;
    }
    return held() ? kHoldSpeed : 1.f;
}

void DuelHurry::Update() {
    if (skipAsked_) {
        LevelMgr* level = _Level.Get();
        if (!level || !level->InFixedWait() || level->WaitNumber() != skipWait_) skipAsked_ = false;
    }
    engine::Time::SetSpeed(SpeedNow());
}
