/*
 * Builds and searches the description an Animator plays: parameters, states and the transitions
 * between them. The Add methods for parameters and states return the new entry's index, and state
 * indices are what AddTransition and AddAnyStateTransition take. Animator looks parameters and
 * states up by name through the Find methods.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

AnimatorController::AnimatorController(std::string controllerName) : name(std::move(controllerName)) {}

// Names are not checked for duplicates; FindParameter returns the first match, so a second entry
// of the same name cannot be reached by name.
int AnimatorController::AddParameter(std::string paramName, AnimatorParameterType type, float f, int i, bool b) {
    AnimatorParameter p;
    p.name = std::move(paramName);
    p.type = type;
    p.defaultFloat = f;
    p.defaultInt = i;
    p.defaultBool = b;
    parameters.push_back(std::move(p));
    return static_cast<int>(parameters.size()) - 1;
}

int AnimatorController::AddBool(std::string paramName, bool value) {
    return AddParameter(std::move(paramName), AnimatorParameterType::Bool, 0.f, 0, value);
}

int AnimatorController::AddInt(std::string paramName, int value) {
    return AddParameter(std::move(paramName), AnimatorParameterType::Int, 0.f, value, false);
}

int AnimatorController::AddFloat(std::string paramName, float value) {
    return AddParameter(std::move(paramName), AnimatorParameterType::Float, value, 0, false);
}

int AnimatorController::AddTrigger(std::string paramName) {
    return AddParameter(std::move(paramName), AnimatorParameterType::Trigger, 0.f, 0, false);
}

int AnimatorController::AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip, float speed) {
    AnimatorState s;
    s.name = std::move(stateName);
    s.clip = std::move(clip);
    s.speed = speed;
    states.push_back(std::move(s));
    return static_cast<int>(states.size()) - 1;
}

namespace {
// The reference lets the caller set further fields such as the exit time. Use it at once: the next
// transition added to the same list may move the storage and leave it dangling.
AnimatorTransition& Append(std::vector<AnimatorTransition>& list, int to, std::vector<AnimatorCondition> conditions,
                           float duration) {
    AnimatorTransition& t = list.emplace_back();
    t.destination = to;
    t.conditions = std::move(conditions);
    t.duration = duration;
    return t;
}
}  // namespace

// The source state must already exist, or at() throws. The destination is not checked, so it may
// name a state added later; Animator ignores a transition whose destination is out of range.
AnimatorTransition& AnimatorController::AddTransition(int from, int to, std::vector<AnimatorCondition> conditions,
                                                      float duration) {
    return Append(states.at(static_cast<size_t>(from)).transitions, to, std::move(conditions), duration);
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(int to, std::vector<AnimatorCondition> conditions,
                                                              float duration) {
    return Append(anyStateTransitions, to, std::move(conditions), duration);
}

int AnimatorController::FindParameter(std::string_view paramName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == paramName) return static_cast<int>(i);
    return -1;
}

// The match is exact and case-sensitive, and -1 means not found.
int AnimatorController::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
