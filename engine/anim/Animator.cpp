/*
 * Plays an AnimatorController on a hierarchy: the setters store parameter values, and Step
 * advances the clocks, continues a blend or looks for a transition, then samples curves and writes
 * transforms. values_ runs parallel to the controller's parameters and slots_ to its states, so
 * both lists must be complete before SetController. Binding waits for the first Step, which also
 * records the rest pose. current_ and next_ index the states, with -1 for none; a blend is running
 * while next_ is 0 or more.
 */
#include "engine/anim/Animator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

const char* ParameterTypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "Float";
        case AnimatorParameterType::Int:
            return "Int";
        case AnimatorParameterType::Bool:
            return "Bool";
        case AnimatorParameterType::Trigger:
            return "Trigger";
    }
    return "?";
}

// Size of one transform's block in a pose array. Offsets follow the order of AnimatedProperty:
// position 0 to 2, Euler 3 to 5, scale 6 to 8, which SamplePose and ApplyPose use directly.
constexpr int kProps = 9;

}  // namespace

// Binding data is not copied, so the copy looks up its own transforms at its first Step. A trigger
// still set comes over set. A defaultState of 5 with 3 states is clamped to 2.
Animator::Animator(const Animator& other)
    : Behaviour(other), speed(other.speed), controller_(other.controller_), values_(other.values_) {
    // The copy shares the description and the parameter values, not where it is playing.
    current_ = controller_ && !controller_->states.empty()
                   ? std::clamp(controller_->defaultState, 0, static_cast<int>(controller_->states.size()) - 1)
                   : -1;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    ResetRuntime();
}

// Builds one value per parameter in the controller's order, since Param returns an index used on
// both lists. Clearing bound_ makes the next Step run Bind, because slots_ and boundTransforms_
// still describe the previous controller.
void Animator::ResetRuntime() {
    values_.clear();
    current_ = -1;
    if (controller_) {
        for (const auto& p : controller_->parameters) {
            ParamValue v;
            v.f = p.defaultFloat;
            v.i = p.defaultInt;
            v.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
            values_.push_back(v);
        }
        if (!controller_->states.empty())
            current_ = std::clamp(controller_->defaultState, 0, static_cast<int>(controller_->states.size()) - 1);
    }
    currentTime_ = 0.f;
    next_ = -1;
    nextTime_ = blendDuration_ = blendElapsed_ = 0.f;
    bound_ = false;
}

// Parameter names, state names and transform paths share this one list, so a string already logged
// for one reason stays silent for the others. The list is mutable so that const getters can log.
void Animator::WarnOnce(std::string_view name, const std::string& message) const {
    if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
    warned_.emplace_back(name);
    Log::Warning(message);
}

// Turns a name into an index into values_, or -1 after a warning when there is no controller, no
// such parameter or a type mismatch; callers must test for -1 before indexing.
int Animator::Param(std::string_view name, AnimatorParameterType type, const char* op) const {
    // Names are built only when something is wrong: setters run every frame.
    auto owner = [this] { return HasGameObject() ? gameObject().name() : std::string("(no object)"); };
    if (!controller_) {
        WarnOnce(name, fmt::format("Animator on '{}' has no controller: {}(\"{}\") ignored; set one with SetController",
                                   owner(), op, name));
        return -1;
    }
    const int idx = controller_->FindParameter(name);
    if (idx < 0) {
        WarnOnce(name, fmt::format("Animator on '{}': controller '{}' has no parameter \"{}\"; {} ignored (add it to "
                                   "the controller)",
                                   owner(), controller_->name, name, op));
        return -1;
    }
    const AnimatorParameterType actual = controller_->parameters[static_cast<size_t>(idx)].type;
    // GetBool may read a trigger, but SetBool may not write one.
    const bool boolish = type == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger &&
                         std::string_view(op) == "GetBool";
    if (actual != type && !boolish) {
        WarnOnce(name, fmt::format("Animator on '{}': parameter \"{}\" is a {}, not a {}; {} ignored", owner(), name,
                                   ParameterTypeName(actual), ParameterTypeName(type), op));
        return -1;
    }
    return idx;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = Param(name, AnimatorParameterType::Bool, "SetBool"); i >= 0) values_[i].b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = Param(name, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && values_[i].b;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (const int i = Param(name, AnimatorParameterType::Int, "SetInteger"); i >= 0) values_[i].i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const int i = Param(name, AnimatorParameterType::Int, "GetInteger");
    return i >= 0 ? values_[i].i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = Param(name, AnimatorParameterType::Float, "SetFloat"); i >= 0) values_[i].f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = Param(name, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? values_[i].f : 0.f;
}
// The flag is held across steps: ConsumeTriggers clears it when a transition that tests it starts,
// so one set during a blend can still fire afterwards.
void Animator::SetTrigger(std::string_view name) {
    if (const int i = Param(name, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0) values_[i].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (const int i = Param(name, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0) values_[i].b = false;
}

// Time is not wrapped at the end of a loop, so 3 seconds into a state of length 2 gives 1.5.
// ExitTimeReached relies on this to tell one loop from the next.
float Animator::NormalizedTime(int state, float time) const {
    return time / controller_->states[static_cast<size_t>(state)].Length();
}

AnimatorStateInfo Animator::StateInfo(int layer, int state, float time) const {
    AnimatorStateInfo info;
    if (layer != 0 || !controller_ || state < 0) return info;
    const AnimatorState& s = controller_->states[static_cast<size_t>(state)];
    info.name = s.name;
    info.normalizedTime = NormalizedTime(state, time);
    info.length = s.Length();
    info.speed = s.speed;
    info.loop = s.Loops();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    return StateInfo(layer, current_, currentTime_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const { return StateInfo(layer, next_, nextTime_); }

bool Animator::IsInTransition(int layer) const { return layer == 0 && next_ >= 0; }

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    const int idx = controller_ && layer == 0 ? controller_->FindState(stateName) : -1;
    if (idx < 0) {
        WarnOnce(stateName,
                 fmt::format("Animator on '{}': no state \"{}\" on layer {}; Play ignored",
                             HasGameObject() ? gameObject().name() : std::string("(no object)"), stateName, layer));
        return;
    }
    current_ = idx;
    currentTime_ = normalizedTime * controller_->states[static_cast<size_t>(idx)].Length();
    // Drops a running blend, which would otherwise replace the chosen state when it ends.
    next_ = -1;
}

void Animator::Rebind() { bound_ = false; }

// Resolves paths once into pose indices, so sampling needs no lookups. Step makes sure there is a
// controller first. A transform used by several clips gets a single entry, so all states share one
// rest pose.
void Animator::Bind() {
    bound_ = true;
    boundTransforms_.clear();
    slots_.assign(controller_->states.size(), {});
    if (!HasGameObject()) return;
    Transform& root = transform();
    for (size_t s = 0; s < controller_->states.size(); ++s) {
        const auto& clip = controller_->states[s].clip;
        if (!clip) continue;
        for (const auto& b : clip->bindings) {
            Transform* t = b.path.empty() ? &root : root.Find(b.path);
            if (!t) {
                WarnOnce(b.path, fmt::format("Animator on '{}': clip '{}' animates \"{}\", which is not below it",
                                             gameObject().name(), clip->name, b.path));
                // Keeps slots_[s] in line with the clip's bindings; SamplePose pairs the two by
                // index and skips -1.
                slots_[s].push_back(-1);
                continue;
            }
            auto it = std::find_if(boundTransforms_.begin(), boundTransforms_.end(),
                                   [t](const Bound& x) { return x.transform.Get() == t; });
            if (it == boundTransforms_.end()) {
                Bound nb;
                nb.transform = t;
                nb.restPosition = t->localPosition();
                nb.restEuler = t->localEulerAngles();
                nb.restScale = t->localScale();
                boundTransforms_.push_back(nb);
                // The push_back may have moved the storage, so the iterator is taken anew.
                it = boundTransforms_.end() - 1;
            }
            const int prop = static_cast<int>(b.property);
            it->animated[static_cast<size_t>(prop)] = true;
            // For the third transform (index 2) and LocalEulerY (4) this is 2 * 9 + 4 = 22.
            slots_[s].push_back(static_cast<int>(it - boundTransforms_.begin()) * kProps + prop);
        }
    }
    poseA_.assign(boundTransforms_.size() * kProps, 0.f);
    poseB_.assign(boundTransforms_.size() * kProps, 0.f);
}

// All conditions must hold, so an empty list passes. An unknown parameter, or a mode that does not
// fit the parameter's type, such as Equals on a float, makes the test fail.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        const int idx = controller_->FindParameter(c.parameter);
        if (idx < 0) return false;
        const ParamValue& v = values_[static_cast<size_t>(idx)];
        const AnimatorParameterType type = controller_->parameters[static_cast<size_t>(idx)].type;
        using Mode = AnimatorCondition::Mode;
        bool ok = false;
        switch (type) {
            case AnimatorParameterType::Bool:
            case AnimatorParameterType::Trigger:
                ok = (c.mode == Mode::If && v.b) || (c.mode == Mode::IfNot && !v.b);
                break;
            case AnimatorParameterType::Int:
                ok = (c.mode == Mode::Equals && v.i == static_cast<int>(c.threshold)) ||
                     (c.mode == Mode::NotEqual && v.i != static_cast<int>(c.threshold)) ||
                     (c.mode == Mode::Greater && static_cast<float>(v.i) > c.threshold) ||
                     (c.mode == Mode::Less && static_cast<float>(v.i) < c.threshold);
                break;
            case AnimatorParameterType::Float:
                ok = (c.mode == Mode::Greater && v.f > c.threshold) || (c.mode == Mode::Less && v.f < c.threshold);
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// prev and now are the normalized times before and after this step's advance. For a loop with an
// exit time below 1, the floor rises in the step that crosses the exit point: with 0.75, going
// from 1.7 to 1.8 lifts it from 0 to 1, and going on to 1.9 leaves it at 1.
bool Animator::ExitTimeReached(const AnimatorTransition& t, float prev, float now) const {
    if (!t.hasExitTime) return true;
    const bool loops = controller_->states[static_cast<size_t>(current_)].Loops();
    const float e = t.exitTime;
    if (loops && e < 1.f) {
        // Each loop passes the exit point once.
        if (now < e) return false;
        return std::floor(now - e) > std::floor(prev - e) || (prev <= 0.f && e <= 0.f);
    }
    // Here the test stays true as time moves on, so the transition can still fire later, when its
    // conditions come to hold.
    return now >= e;
}

// The first match wins: any-state transitions come before the current state's own, both in list
// order. Step calls this outside a blend, so another transition cannot interrupt a running one.
const AnimatorTransition* Animator::FindTransition(float prevNormalized) const {
    const float now = NormalizedTime(current_, currentTime_);
    const int stateCount = static_cast<int>(controller_->states.size());
    auto fires = [&](const AnimatorTransition& t) {
        return t.destination >= 0 && t.destination < stateCount && ConditionsHold(t) &&
               ExitTimeReached(t, prevNormalized, now);
    };
    for (const auto& t : controller_->anyStateTransitions) {
        // Without this, an any-state transition whose condition stays true would restart its own
        // state again and again.
        if (t.destination == current_ && !t.canTransitionToSelf) continue;
        if (fires(t)) return &t;
    }
    for (const auto& t : controller_->states[static_cast<size_t>(current_)].transitions)
        if (fires(t)) return &t;
    return nullptr;
}

void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (const auto& c : t.conditions) {
        const int idx = controller_->FindParameter(c.parameter);
        if (idx >= 0 && controller_->parameters[static_cast<size_t>(idx)].type == AnimatorParameterType::Trigger)
            values_[static_cast<size_t>(idx)].b = false;
    }
}

void Animator::StartTransition(const AnimatorTransition& t) {
    ConsumeTriggers(t);
    // A zero duration switches at once, and the same Step then poses the new state at time 0.
    if (t.duration <= 0.f) {
        current_ = t.destination;
        currentTime_ = 0.f;
        next_ = -1;
        return;
    }
    next_ = t.destination;
    nextTime_ = 0.f;
    blendDuration_ = t.duration;
    blendElapsed_ = 0.f;
}

// Fills the whole pose with rest values first, then overwrites the slots the state's clip
// animates. A state without a clip therefore yields the rest pose.
void Animator::SamplePose(int state, float time, std::vector<float>& pose) const {
    for (size_t i = 0; i < boundTransforms_.size(); ++i) {
        const Bound& b = boundTransforms_[i];
        float* p = &pose[i * kProps];
        for (int a = 0; a < 3; ++a) {
            p[a] = b.restPosition[a];
            p[3 + a] = b.restEuler[a];
            p[6 + a] = b.restScale[a];
        }
    }
    const AnimatorState& s = controller_->states[static_cast<size_t>(state)];
    if (!s.clip) return;
    const float len = s.clip->Length();
    float t = std::max(0.f, time);
    // At time 5 with a length of 2, a looping clip is sampled at 1 and any other holds its end at
    // 2. The length test also avoids fmod by zero.
    if (len > 0.f) t = s.clip->loop ? std::fmod(t, len) : std::min(t, len);
    const auto& slots = slots_[static_cast<size_t>(state)];
    for (size_t i = 0; i < slots.size() && i < s.clip->bindings.size(); ++i)
        if (slots[i] >= 0) pose[static_cast<size_t>(slots[i])] = s.clip->bindings[i].curve.Evaluate(t);
}

void Animator::ApplyPose() {
    if (boundTransforms_.empty()) return;
    SamplePose(current_, currentTime_, poseA_);
    if (next_ >= 0) {
        SamplePose(next_, nextTime_, poseB_);
        const float w = blendDuration_ > 0.f ? std::clamp(blendElapsed_ / blendDuration_, 0.f, 1.f) : 1.f;
        for (size_t i = 0; i < poseA_.size(); ++i) poseA_[i] += (poseB_[i] - poseA_[i]) * w;
    }
    for (size_t i = 0; i < boundTransforms_.size(); ++i) {
        const Bound& b = boundTransforms_[i];
        Transform* t = b.transform.Get();
        if (!t) continue;
        const float* p = &poseA_[i * kProps];
        const auto& on = b.animated;
        if (on[0] || on[1] || on[2]) {
            // Axes no clip animates stay free for tweens.
            glm::vec3 pos = t->localPosition();
            for (int a = 0; a < 3; ++a)
                if (on[static_cast<size_t>(a)]) pos[a] = p[a];
            t->SetLocalPosition(pos);
        }
        // Rotation is written as a whole when one axis is animated, so the other axes return to
        // their rest angles, unlike position and scale.
        if (on[3] || on[4] || on[5]) t->SetLocalEulerAngles(glm::vec3(p[3], p[4], p[5]));
        if (on[6] || on[7] || on[8]) {
            glm::vec3 scale = t->localScale();
            for (int a = 0; a < 3; ++a)
                if (on[static_cast<size_t>(6 + a)]) scale[a] = p[6 + a];
            t->SetLocalScale(scale);
        }
    }
}

void Animator::Step(float dt) {
    if (!controller_ || controller_->states.empty() || current_ < 0) return;
    if (!bound_) Bind();
    dt *= speed;
    const AnimatorState& cur = controller_->states[static_cast<size_t>(current_)];
    // Read before the clock moves, so that ExitTimeReached sees the span covered by this step.
    const float prevNormalized = NormalizedTime(current_, currentTime_);
    currentTime_ += dt * cur.speed;
    if (next_ >= 0) {
        nextTime_ += dt * controller_->states[static_cast<size_t>(next_)].speed;
        blendElapsed_ += dt;
        if (blendElapsed_ >= blendDuration_) {
            current_ = next_;
            // Carries the incoming state's time over, so its motion goes on without a jump.
            currentTime_ = nextTime_;
            next_ = -1;
        }
    } else if (const AnimatorTransition* t = FindTransition(prevNormalized)) {
        StartTransition(*t);
    }
    ApplyPose();
}

void Animator::Update() { Step(Time::deltaTime()); }

}  // namespace engine
