#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

// One running animation of a value on the scaled clock. It captures its start value when
// it begins (after its delay), and is killed silently, without its callback, once its
// target is destroyed.
class Tween {
public:
    using Begin = std::function<void()>;
    using Apply = std::function<void(float)>;

    Tween(Ref<Object> target, float duration, Begin begin, Apply apply)
        : target_(target),
          hasTarget_(static_cast<bool>(target)),
          duration_(duration),
          begin_(std::move(begin)),
          apply_(std::move(apply)) {}

    Tween& SetDelay(float seconds) {
        delay_ = seconds;
        return *this;
    }
    Tween& SetEase(Ease ease) {
        ease_ = ease;
        return *this;
    }
    Tween& OnComplete(std::function<void()> fn) {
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
    Ref<Object> target_;
    bool hasTarget_;
    float duration_;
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
    Begin begin_;
    Apply apply_;
    std::function<void()> onComplete_;
};

}  // namespace engine
