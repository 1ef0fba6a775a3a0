#pragma once
#include <array>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Runs a shared AnimatorController on this object: parameters set by name, transitions
// evaluated and transforms posed every frame on the scaled clock (it stands still while
// the game is paused). Only the properties some clip of the controller animates are
// written; a state that does not animate one of them puts it back to its pose when the
// animator first ran. A name that is not a parameter of the right type logs once per name
// and changes nothing. Copies share the controller and start from its default state.
class Animator : public Behaviour {
    ENGINE_COMPONENT(Animator)
public:
    Animator() = default;
    Animator(const Animator& other);

    // Playback speed multiplier.
    float speed = 1.f;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Layer 0 is the only layer; other layers read as empty.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // Jumps to a state now (no blend); logs when there is no such state.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.f);
    // Finds the animated transforms again (after the hierarchy changed).
    void Rebind();

    // One step of dt seconds (Update calls it with the scaled delta).
    void Step(float dt);

    void Update() override;

private:
    struct ParamValue {
        float f = 0.f;
        int i = 0;
        bool b = false;
    };
    struct Bound {
        Ref<Transform> transform;
        glm::vec3 restPosition{0.f};
        glm::vec3 restEuler{0.f};
        glm::vec3 restScale{1.f};
        // Which of the nine properties some clip animates.
        std::array<bool, 9> animated{};
    };

    void ResetRuntime();
    void Bind();
    int Param(std::string_view name, AnimatorParameterType type, const char* op) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t, float prevNormalized, float normalized) const;
    const AnimatorTransition* FindTransition(float prevNormalized) const;
    void StartTransition(const AnimatorTransition& t);
    void ConsumeTriggers(const AnimatorTransition& t);
    float NormalizedTime(int state, float time) const;
    // Empty for another layer or no state (-1).
    AnimatorStateInfo StateInfo(int layer, int state, float time) const;
    void SamplePose(int state, float time, std::vector<float>& pose) const;
    void ApplyPose();
    void WarnOnce(std::string_view name, const std::string& message) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ParamValue> values_;
    int current_ = -1;
    float currentTime_ = 0.f;
    int next_ = -1;
    float nextTime_ = 0.f;
    float blendDuration_ = 0.f;
    float blendElapsed_ = 0.f;
    bool bound_ = false;
    std::vector<Bound> boundTransforms_;
    // Per state, per clip binding: the index into boundTransforms_ * 9 + property, or -1.
    std::vector<std::vector<int>> slots_;
    std::vector<float> poseA_;
    std::vector<float> poseB_;
    mutable std::vector<std::string> warned_;
};

}  // namespace engine
