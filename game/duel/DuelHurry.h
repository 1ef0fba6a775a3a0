#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class LevelMgr;

// The player's hurry. Holding the pointer on the table, Space or a controller button while
// one of the duel's fixed waits runs (the presentation, the pauses between turns, a drink,
// the rival's pick) runs the game clock at 4x; a double tap ends the wait at once, though a
// banner already up stays long enough to be read. With no input nothing changes.
class DuelHurry : public engine::Behaviour {
    ENGINE_COMPONENT(DuelHurry)
public:
    static constexpr float kHoldSpeed = 4.f;
    // A skipped wait runs out this fast, at most kSkipStepSeconds of game time a frame, so
    // chained steps each get their frame and the motion reads as a blur, not a cut.
    static constexpr float kSkipSpeed = 24.f;
    static constexpr float kSkipStepSeconds = 0.4f;
    // A banner on screen when its wait is skipped still shows this long in all.
    static constexpr float kBannerReadSeconds = 0.6f;
    // Two presses closer than this (seconds) are a double tap.
    static constexpr double kDoubleTapSeconds = 0.3;

    // The duel it hurries. Set on the scene object.
    engine::Ref<LevelMgr> _Level;

    bool held() const { return keysDown_ > 0 || !pointersDown_.empty(); }
    bool skipping() const { return skipAsked_; }
    // The clock's multiplier now: 1 unless the player hurries a fixed wait.
    float SpeedNow() const;

    // Game seconds of this frame for what must stay readable (banners): they hurry at
    // most kReadableSpeed times, whatever the duel does.
    static constexpr float kReadableSpeed = 2.f;
    static float ReadableDelta();

    void VisitRefs(engine::RefRemapper& r) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Pressed();
    bool BannerStillReading() const;

    int keysDown_ = 0;
    std::vector<int> pointersDown_;
    double lastPress_ = -1.0;
    bool skipAsked_ = false;
    int skipWait_ = -1;
};
