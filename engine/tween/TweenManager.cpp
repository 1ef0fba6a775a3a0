/*
 * Advances tweens from a world phase: each waits out its delay, runs its begin callback, then
 * applies eased progress until its duration is reached. Killing a tween during an update only
 * marks it; the sweep at the end of Update erases it, so callbacks can add or kill tweens while
 * the loop runs.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {
namespace {
// Durations are reached by summing frame steps; allow for rounding.
constexpr double kEpsilon = 1e-5;
}  // namespace

TweenManager& TweenManager::Of(World& world) { return world.Service<TweenManager>(); }

TweenManager::TweenManager(World& world) {
    tweens_.reserve(256);
    world.AddPhase(FramePhase::Tweens,
                   [this, &world] { Update(world.clock().deltaTime, world.clock().unscaledDeltaTime); });
}

// Tweens of targets that outlive the world end here with no callback.
TweenManager::~TweenManager() { KillAll(); }

Tween& TweenManager::Add(std::unique_ptr<Tween> tween) {
    // A tween added by a completion callback inherits the overshoot: if its predecessor ended 0.01
    // s late, its first step is 0.01 s longer.
    if (completing_) tween->carry_ = overshoot_;
    tweens_.push_back(std::move(tween));
    return *tweens_.back();
}

void TweenManager::Update(double deltaTime, double unscaledDeltaTime) {
    // Tweens made by completion callbacks start ticking next frame.
    const size_t count = tweens_.size();
    updating_ = true;
    for (size_t i = 0; i < count; ++i) {
        Tween& t = *tweens_[i];
        if (t.killed_) continue;
        if (t.hasTarget_ && !t.target_) {
            t.killed_ = true;
            continue;
        }
        double dt = (t.unscaled_ ? unscaledDeltaTime : deltaTime) + t.carry_;
        t.carry_ = 0.0;
        if (t.delay_ > 0.0) {
            t.delay_ -= dt;
            if (t.delay_ > kEpsilon) continue;
            // Time beyond the delay goes to the animation: with 0.05 s left and a 0.08 s step,
            // elapsed_ gains 0.03 s.
            dt = -t.delay_ > 0.0 ? -t.delay_ : 0.0;
            t.delay_ = 0.0;
        }
        if (!t.started_) {
            t.started_ = true;
            if (t.begin_) t.begin_();
        }
        t.elapsed_ += dt;
        // A zero duration finishes on the first step and never reaches the division below.
        const bool done = t.duration_ <= 0.f || t.elapsed_ + kEpsilon >= t.duration_;
        const float frac = done ? 1.f : static_cast<float>(t.elapsed_ / t.duration_);
        if (t.apply_) t.apply_(Evaluate(t.ease_, frac));
        // The apply callback may have killed this tween, and a killed tween must not report
        // completion.
        if (done && !t.killed_) {
            t.killed_ = true;
            // The callback may add tweens (and so reallocate the list): move it out first.
            auto cb = std::move(t.onComplete_);
            if (cb) {
                completing_ = true;
                overshoot_ = std::max(0.0, t.elapsed_ - t.duration_);
                cb();
                completing_ = false;
            }
        }
    }
    updating_ = false;
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->killed_; }),
                  tweens_.end());
}

int TweenManager::Kill(const Object* target) {
    int n = 0;
    for (auto& t : tweens_)
        if (!t->killed_ && t->target_.GetObject() == target) {
            t->killed_ = true;
            ++n;
        }
    return n;
}

void TweenManager::KillAll() {
    for (auto& t : tweens_) t->killed_ = true;
    // During Update the loop still indexes the list and holds a reference to a tween, so clearing
    // is left to its sweep.
    if (!updating_) tweens_.clear();
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->killed_; }));
}

}  // namespace engine
