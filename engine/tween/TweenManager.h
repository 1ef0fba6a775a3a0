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

    // A tween made from an ended one when there is one.
    Tween& Add(Ref<Object> target, float duration, Tween::Drive drive);
    void Update(double deltaTime, double unscaledDeltaTime);
    // Kills the tweens of a target, without callbacks; returns how many.
    int Kill(const Object* target);
    void KillAll();
    size_t ActiveCount() const;

private:
    // Moves ended tweens to the spares, the live ones keeping their order.
    void Sweep();

    std::vector<std::unique_ptr<Tween>> tweens_;
    // Ended tweens, their callbacks let go, waiting to be made again.
    std::vector<std::unique_ptr<Tween>> spare_;
    bool updating_ = false;
    // Set while a completion callback runs: how far its tween overshot its end.
    bool completing_ = false;
    double overshoot_ = 0.0;
};

}  // namespace engine
