/*
 * Shorthand for the clock of the current World, looked up afresh at each call, so a World must
 * exist first.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

float Time::deltaTime() { return World::Current().clock().deltaTime; }
float Time::unscaledDeltaTime() { return World::Current().clock().unscaledDeltaTime; }
double Time::time() { return World::Current().clock().time; }
double Time::unscaledTime() { return World::Current().clock().unscaledTime; }
float Time::timeScale() { return World::Current().clock().timeScale; }
// A negative scale is stored as 0: through here scaled time can stop but not run backwards.
void Time::SetTimeScale(float scale) { World::Current().clock().timeScale = scale < 0.f ? 0.f : scale; }
float Time::speed() { return World::Current().clock().speed; }
void Time::SetSpeed(float speed) { World::Current().clock().speed = speed < 0.f ? 0.f : speed; }
uint64_t Time::frameCount() { return World::Current().clock().frameCount; }

}  // namespace engine
