#pragma once
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class World;

// Owns and advances every tween of the world, once per frame (the world's tween phase).
class TweenManager {
public:
    // The world's tween manager, made on first use.
    static TweenManager& Of(World& world);

    explicit TweenManager(World& world);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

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
