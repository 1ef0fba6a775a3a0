/*
 * Steps the live tweens once per frame, in a phase registered with the world. A tween waits out
 * its delay, gets one Begin call, then an Apply call with the eased fraction each frame until its
 * duration is reached and its completion callback runs. Ending a tween only flags it; Sweep, run
 * after the loop, moves flagged ones to a spare list that Add draws from before allocating.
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
    spare_.reserve(256);
    world.AddPhase(FramePhase::Tweens,
                   [this, &world] { Update(world.clock().deltaTime, world.clock().unscaledDeltaTime); });
}

// Tweens of targets that outlive the world end here with no callback.
TweenManager::~TweenManager() { KillAll(); }

Tween& TweenManager::Add(Ref<Object> target, float duration, Tween::Drive drive) {
    if (spare_.empty()) {
        tweens_.push_back(std::make_unique<Tween>(target, duration, std::move(drive)));
    } else {
        tweens_.push_back(std::move(spare_.back()));
        spare_.pop_back();
        tweens_.back()->Reset(target, duration, std::move(drive));
    }
    Tween& tween = *tweens_.back();
    // Set only while a completion callback runs: a 0.5 s tween that ends at 0.52 gives its
    // successor 0.02 s on its first step.
    if (completing_) tween.carry_ = overshoot_;
    return tween;
}

void TweenManager::Update(double deltaTime, double unscaledDeltaTime) {
    // Tweens made by completion callbacks start ticking next frame.
    const size_t count = tweens_.size();
    updating_ = true;
    for (size_t i = 0; i < count; ++i) {
        // Stays valid when a callback grows the list, since the list holds pointers and the tween
        // itself does not move.
        Tween& t = *tweens_[i];
        if (t.killed_) continue;
        // A tween made without a target has hasTarget_ false and runs on; only one whose target
        // has gone ends here.
        if (t.hasTarget_ && !t.target_) {
            t.killed_ = true;
            continue;
        }
        double dt = (t.unscaled_ ? unscaledDeltaTime : deltaTime) + t.carry_;
        t.carry_ = 0.0;
        if (t.delay_ > 0.0) {
            t.delay_ -= dt;
            if (t.delay_ > kEpsilon) continue;
            // The step's remainder goes to the animation: a delay of 0.1 with a step of 0.25
            // leaves 0.15.
            dt = -t.delay_ > 0.0 ? -t.delay_ : 0.0;
            t.delay_ = 0.0;
        }
        if (!t.started_) {
            t.started_ = true;
            if (t.drive_) t.drive_(Tween::Phase::Begin, 0.f);
        }
        t.elapsed_ += dt;
        // A zero duration is done on its first step, which also keeps it out of the division
        // below.
        const bool done = t.duration_ <= 0.f || t.elapsed_ + kEpsilon >= t.duration_;
        const float frac = done ? 1.f : static_cast<float>(t.elapsed_ / t.duration_);
        if (t.drive_) t.drive_(Tween::Phase::Apply, Evaluate(t.ease_, frac));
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
    Sweep();
}

void TweenManager::Sweep() {
    // Ended tweens keep their places in order for the next ones; what they hold goes now.
    size_t kept = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (!tweens_[i]->killed_) {
            // Live tweens keep their order: A, ended, B becomes A, B, ended.
            if (kept != i) std::swap(tweens_[kept], tweens_[i]);
            ++kept;
            continue;
        }
        Tween& t = *tweens_[i];
        t.drive_ = nullptr;
        t.onComplete_ = nullptr;
        t.target_ = Ref<Object>();
    }
    for (size_t i = kept; i < tweens_.size(); ++i) spare_.push_back(std::move(tweens_[i]));
    tweens_.resize(kept);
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
    // During an update the tweens are only flagged, as sweeping would shift the list under the
    // loop; Update sweeps when it finishes.
    if (!updating_) Sweep();
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->killed_; }));
}

}  // namespace engine
