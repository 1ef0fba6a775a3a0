#include "engine/tween/Tweens.h"

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

using Phase = Tween::Phase;

Tween& Add(Ref<Object> target, float duration, Tween::Drive drive) {
    return TweenManager::Of(World::Current()).Add(target, duration, std::move(drive));
}

// Signed shortest difference from a to b, in degrees; exactly half a turn goes forward.
float DeltaAngle(float a, float b) {
    // fmod keeps the sign of its first argument, so d starts between -360 and 360 and the two
    // folds bring it into (-180, 180]. From 350 to 10 it is -340, which becomes 20; from 350 to
    // 170 it is -180, which becomes 180.
    float d = std::fmod(b - a, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

// The kick lists of the shakes under way, kept for the run so a shake allocates nothing;
// a shake with more kicks than a slot holds, or past the slots, has a list of its own.
class Kicks {
public:
    Kicks() = default;
    Kicks(Kicks&& other) noexcept : slot_(other.slot_), size_(other.size_), own_(std::move(other.own_)) {
        other.slot_ = -1;
    }
    Kicks& operator=(Kicks&&) = delete;
    ~Kicks() {
        if (slot_ >= 0) Slots().used[static_cast<size_t>(slot_)] = false;
    }

    // Room for `count` kicks, the list emptied.
    void Start(size_t count) {
        size_ = 0;
        if (count <= kMaxKicks && slot_ < 0) {
            auto& used = Slots().used;
            for (size_t i = 0; i < used.size() && slot_ < 0; ++i)
                if (!used[i]) {
                    used[i] = true;
                    slot_ = static_cast<int>(i);
                }
        }
        if (count > kMaxKicks && slot_ >= 0) {
            Slots().used[static_cast<size_t>(slot_)] = false;
            slot_ = -1;
        }
        if (slot_ < 0) own_.resize(count);
    }
    void Push(glm::vec3 p) { data()[size_++] = p; }
    size_t size() const { return size_; }
    const glm::vec3& operator[](size_t i) const { return data()[i]; }

private:
    static constexpr size_t kMaxKicks = 64;
    struct Table {
        std::array<std::array<glm::vec3, kMaxKicks>, 8> points{};
        std::array<bool, 8> used{};
    };
    static Table& Slots() {
        static Table table;
        return table;
    }
    glm::vec3* data() { return slot_ >= 0 ? Slots().points[static_cast<size_t>(slot_)].data() : own_.data(); }
    const glm::vec3* data() const {
        return slot_ >= 0 ? Slots().points[static_cast<size_t>(slot_)].data() : own_.data();
    }

    int slot_ = -1;
    size_t size_ = 0;
    std::vector<glm::vec3> own_;
};

// Each drive keeps its start value in itself: making a tween allocates nothing.
template <class Get, class Set>
Tween& Vec3(Transform& t, glm::vec3 to, float duration, Get get, Set set) {
    return Add(Ref<Object>(t), duration, [tp = &t, to, get, set, from = glm::vec3(0.f)](Phase phase, float k) mutable {
        if (phase == Phase::Begin)
            from = get(*tp);
        else
            set(*tp, from + (to - from) * k);
    });
}

// Moves one axis and leaves the others as they are now (another tween may drive them).
template <class Get, class Shift>
Tween& Axis(Transform& t, int axis, float to, float duration, Get get, Shift shift) {
    return Add(Ref<Object>(t), duration,
               [tp = &t, axis, to, get, shift, from = glm::vec3(0.f)](Phase phase, float k) mutable {
                   if (phase == Phase::Begin) {
                       from = get(*tp);
                       return;
                   }
                   glm::vec3 delta(0.f);
                   delta[axis] = from[axis] + (to - from[axis]) * k - get(*tp)[axis];
                   shift(*tp, delta);
               });
}

// Shifts the local position by a world-space offset. Writing the whole world position back
// each frame would let rounding creep into the axes that are meant to stay put.
void ShiftWorld(Transform& t, glm::vec3 worldDelta) {
    const Transform* parent = t.parent();
    // An offset has no position, so the 3x3 part is used and the parent's translation drops out.
    // Under a parent scaled by 2, a world offset of 4 becomes a local one of 2.
    const glm::vec3 local = parent ? glm::inverse(glm::mat3(parent->localToWorldMatrix())) * worldDelta : worldDelta;
    t.SetLocalPosition(t.localPosition() + local);
}

template <class Get, class Set>
Tween& Euler(Transform& t, glm::vec3 to, float duration, Get get, Set set) {
    return Add(Ref<Object>(t), duration,
               [tp = &t, to, get, set, start = glm::vec3(0.f), change = glm::vec3(0.f)](Phase phase, float k) mutable {
                   if (phase == Phase::Begin) {
                       start = get(*tp);
                       for (int i = 0; i < 3; ++i) change[i] = DeltaAngle(start[i], to[i]);
                   } else {
                       set(*tp, start + change * k);
                   }
               });
}

// A value through a getter and setter.
template <class T>
Tween& Through(Ref<Object> target, std::function<T()> getter, std::function<void(T)> setter, T to, float duration) {
    return Add(
        target, duration,
        [getter = std::move(getter), setter = std::move(setter), to, from = T(0.f)](Phase phase, float k) mutable {
            if (phase == Phase::Begin)
                from = getter();
            else
                setter(from + (to - from) * k);
        });
}

}  // namespace

Tween& Tweens::Float(Ref<Object> target, std::function<float()> getter, std::function<void(float)> setter, float to,
                     float duration) {
    return Through(target, std::move(getter), std::move(setter), to, duration);
}

// The value itself is thrown away, so nothing is kept of it: only the time runs.
Tween& Tweens::Value(Ref<Object> target, float /*from*/, float /*to*/, float duration) {
    return Add(target, duration, [](Phase, float) {});
}

Tween& Tweens::Color(Ref<Object> target, std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                     glm::vec4 to, float duration) {
    return Through(target, std::move(getter), std::move(setter), to, duration);
}

Tween& Tweens::Move(Transform& t, glm::vec3 to, float duration) {
    return Vec3(
        t, to, duration, [](Transform& x) { return x.position(); },
        [](Transform& x, glm::vec3 v) { x.SetPosition(v); });
}

Tween& Tweens::LocalMove(Transform& t, glm::vec3 to, float duration) {
    return Vec3(
        t, to, duration, [](Transform& x) { return x.localPosition(); },
        [](Transform& x, glm::vec3 v) { x.SetLocalPosition(v); });
}

// Reads the world position but writes through the local one; axis indexes a vec3, so it must be 0,
// 1 or 2.
Tween& Tweens::MoveAxis(Transform& t, int axis, float to, float duration) {
    return Axis(
        t, axis, to, duration, [](Transform& x) { return x.position(); }, ShiftWorld);
}

Tween& Tweens::LocalMoveAxis(Transform& t, int axis, float to, float duration) {
    return Axis(
        t, axis, to, duration, [](Transform& x) { return x.localPosition(); },
        [](Transform& x, glm::vec3 d) { x.SetLocalPosition(x.localPosition() + d); });
}

Tween& Tweens::Rotate(Transform& t, glm::vec3 toEuler, float duration) {
    return Euler(
        t, toEuler, duration, [](Transform& x) { return x.eulerAngles(); },
        [](Transform& x, glm::vec3 v) { x.SetEulerAngles(v); });
}

Tween& Tweens::LocalRotate(Transform& t, glm::vec3 toEuler, float duration) {
    return Euler(
        t, toEuler, duration, [](Transform& x) { return x.localEulerAngles(); },
        [](Transform& x, glm::vec3 v) { x.SetLocalEulerAngles(v); });
}

Tween& Tweens::ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool snapping,
                             bool fadeOut) {
    const int segments = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
    // The kicks are drawn when it begins.
    Tween& tw = Add(Ref<Object>(t), duration,
                    [tp = &t, segments, strength, randomness, fadeOut, snapping, origin = glm::vec3(0.f),
                     points = Kicks()](Phase phase, float k) mutable {
                        if (phase == Phase::Begin) {
                            origin = tp->position();
                            points.Start(static_cast<size_t>(segments) + 1);
                            points.Push(glm::vec3(0.f));
                            float angle = Random::Range(0.f, 360.f);
                            for (int i = 1; i < segments; ++i) {
                                const float fade = fadeOut ? 1.f - static_cast<float>(i) / segments : 1.f;
                                // Each kick turns away from the last by about half a turn, give or take
                                // randomness.
                                angle += 180.f + Random::Range(-randomness, randomness);
                                const float r = glm::radians(angle);
                                // A unit direction: the kick never goes further than the strength.
                                const float z = Random::Range(-1.f, 1.f) * 0.3f;
                                const glm::vec3 dir = glm::normalize(glm::vec3(std::cos(r), std::sin(r), z));
                                points.Push(dir * strength * fade);
                            }
                            points.Push(glm::vec3(0.f));
                            return;
                        }
                        const float pos = k * static_cast<float>(points.size() - 1);
                        const size_t i = std::min(static_cast<size_t>(pos), points.size() - 2);
                        const float f = pos - static_cast<float>(i);
                        glm::vec3 p = origin + points[i] + (points[i + 1] - points[i]) * f;
                        if (snapping) p = glm::round(p);
                        tp->SetPosition(p);
                    });
    tw.SetEase(Ease::Linear);
    return tw;
}

int Tweens::Kill(const Object& target) { return TweenManager::Of(World::Current()).Kill(&target); }

size_t Tweens::ActiveCount() { return TweenManager::Of(World::Current()).ActiveCount(); }

}  // namespace engine
