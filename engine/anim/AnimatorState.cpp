#include "engine/anim/AnimatorState.h"

namespace engine {

float AnimatorState::Length() const {
    const float len = clip ? clip->Length() : 0.f;
    // A still pose has no length of its own; give it one second so normalized time moves.
    return len > 0.f ? len : 1.f;
}

}  // namespace engine
