#pragma once
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Owns and advances every tween of the world, once per frame.
class TweenManager {
public:
    TweenManager() { tweens_.reserve(256); }
    Tween& Add(std::unique_ptr<Tween> tween);
    void Update(double deltaTime, double unscaledDeltaTime);
    // Kills the tweens of a target, without callbacks; returns how many.
    int Kill(const Object* target);
    void KillAll();
    size_t ActiveCount() const;

private:
    std::vector<std::unique_ptr<Tween>> tweens_;
    bool updating_ = false;
    // Set while a completion callback runs: how far its tween overshot its end.
    bool completing_ = false;
    double overshoot_ = 0.0;
};

}  // namespace engine
