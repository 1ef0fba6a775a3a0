#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// Makers of the tweens the game uses. Every tween names a target; it dies with it.
class Tweens {
public:
    // A float driven through a getter and setter.
    static Tween& Float(Ref<Object> target, std::function<float()> getter, std::function<void(float)> setter, float to,
                        float duration);
    // A throw-away value from `from` to `to`: a wait whose only effect is its callback.
    static Tween& Value(Ref<Object> target, float from, float to, float duration);
    // A colour (r, g, b, a) driven through a getter and setter.
    static Tween& Color(Ref<Object> target, std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                        glm::vec4 to, float duration);

    static Tween& Move(Transform& t, glm::vec3 to, float duration);
    static Tween& LocalMove(Transform& t, glm::vec3 to, float duration);
    // One axis (0 = x, 1 = y, 2 = z) of the world or local position.
    static Tween& MoveAxis(Transform& t, int axis, float to, float duration);
    static Tween& LocalMoveAxis(Transform& t, int axis, float to, float duration);
    // Euler degrees; each axis takes the shorter way round.
    static Tween& Rotate(Transform& t, glm::vec3 toEuler, float duration);
    static Tween& LocalRotate(Transform& t, glm::vec3 toEuler, float duration);
    // Shakes the world position within `strength` of where it was and puts it back at the end.
    static Tween& ShakePosition(Transform& t, float duration, float strength, int vibrato = 10, float randomness = 90.f,
                                bool snapping = false, bool fadeOut = true);

    static int Kill(const Object& target);
    static size_t ActiveCount();
};

}  // namespace engine
