/*
 * Moves depth_ linearly toward pressed or rest each frame and derives the control's scale from it.
 */
#include "game/widgets/PressScale.h"

#include <algorithm>

#include "engine/core/Time.h"

void PressScale::OnDisable() {
    pressed_ = false;
    depth_ = 0.f;
    transform().SetLocalScale(glm::vec3(1.f));
}

void PressScale::Update() {
    const float target = pressed_ ? 1.f : 0.f;
    // Exact comparison works because the clamp below lands depth_ on precisely 0 or 1.
    if (depth_ == target) return;
    // With seconds at 0.08, a 0.016 s frame moves depth_ by 0.2; zero or less jumps at once.
    const float step = seconds > 0.f ? engine::Time::unscaledDeltaTime() / seconds : 1.f;
    depth_ = target > depth_ ? std::min(target, depth_ + step) : std::max(target, depth_ - step);
    const float s = 1.f + (pressedScale - 1.f) * depth_;
    transform().SetLocalScale(glm::vec3(s, s, 1.f));
}
