#pragma once
#include <cstdint>

namespace engine {

// The world's clocks. The scaled clock drives invocations, tweens and game waits; it
// stands still while the time scale is 0.
struct Clock {
    double time = 0.0;
    double unscaledTime = 0.0;
    float deltaTime = 0.f;
    float unscaledDeltaTime = 0.f;
    float timeScale = 1.f;
    // A fast-forward on top of the time scale, for the game to hurry its own waits; the
    // time scale stays what screens that pause or slow the game set.
    float speed = 1.f;
    uint64_t frameCount = 0;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float speed();
    static void SetSpeed(float speed);
    static uint64_t frameCount();
};

}  // namespace engine
