#pragma once
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SmallFunction.h"

namespace engine {

// One running animation of a value on the scaled clock. It captures its start value when
// it begins (after its delay), and is killed silently, without its callback, once its
// target is destroyed. Its manager keeps ended tweens to make the next ones from.
class Tween {
public:
    enum class Phase { Begin, Apply };
    // Called once with Begin (to take the start value), then with Apply and the eased
    // fraction each frame; one callable, so the start value lives in it.
    using Drive = SmallFunction<void(Phase, float)>;

    Tween(Ref<Object> target, float duration, Drive drive) { Reset(target, duration, std::move(drive)); }

    Tween& SetDelay(float seconds) {
        delay_ = seconds;
        return *this;
    }
    Tween& SetEase(Ease ease) {
        ease_ = ease;
        return *this;
    }
    Tween& OnComplete(SmallFunction<void()> fn) {
        onComplete_ = std::move(fn);
        return *this;
    }
    // Runs on the unscaled clock (ignores the time scale).
    Tween& SetUnscaled(bool unscaled) {
        unscaled_ = unscaled;
        return *this;
    }
    void Kill() { killed_ = true; }

    bool active() const { return !killed_; }
    float duration() const { return duration_; }
    float elapsed() const { return static_cast<float>(elapsed_); }
    const Ref<Object>& target() const { return target_; }

private:
    friend class TweenManager;
    // Made anew in place: every field as a fresh tween's.
    void Reset(Ref<Object> target, float duration, Drive drive) {
        target_ = target;
        hasTarget_ = static_cast<bool>(target);
        duration_ = duration;
        delay_ = elapsed_ = carry_ = 0.0;
        ease_ = Ease::OutQuad;
        unscaled_ = started_ = killed_ = false;
        drive_ = std::move(drive);
        onComplete_ = nullptr;
    }

    Ref<Object> target_;
    bool hasTarget_ = false;
    float duration_ = 0.f;
    // Summed in double: float sums of small steps drift by more than a frame over a wait.
    double delay_ = 0.0;
    double elapsed_ = 0.0;
    // Time already past when this tween was made by another's completion (its overshoot);
    // counted in its first step so that chained tweens keep their exact total.
    double carry_ = 0.0;
    Ease ease_ = Ease::OutQuad;
    bool unscaled_ = false;
    bool started_ = false;
    bool killed_ = false;
    Drive drive_;
    SmallFunction<void()> onComplete_;
};

}  // namespace engine
