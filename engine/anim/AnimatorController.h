#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorCondition.h"
#include "engine/anim/AnimatorParameter.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorTransition.h"

namespace engine {

// The shared description of a state machine: parameters, states with clips, transitions.
// Built once in content and shared (shared_ptr) by every animator that uses it; each
// animator keeps its own parameter values and current state.
class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Controller");

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    int defaultState = 0;

    // Builders; each returns the new item's index.
    int AddBool(std::string paramName, bool value = false);
    int AddInt(std::string paramName, int value = 0);
    int AddFloat(std::string paramName, float value = 0.f);
    int AddTrigger(std::string paramName);
    // The first state added becomes the default.
    int AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip = nullptr, float speed = 1.f);
    // The returned transition may be tuned further (exit time...); the reference holds until
    // the next transition is added to the same list.
    AnimatorTransition& AddTransition(int from, int to, std::vector<AnimatorCondition> conditions = {},
                                      float duration = 0.f);
    AnimatorTransition& AddAnyStateTransition(int to, std::vector<AnimatorCondition> conditions = {},
                                              float duration = 0.f);

    // -1 when absent.
    int FindParameter(std::string_view paramName) const;
    int FindState(std::string_view stateName) const;

private:
    int AddParameter(std::string paramName, AnimatorParameterType type, float f, int i, bool b);
};

}  // namespace engine
