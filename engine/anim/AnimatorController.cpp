#include "engine/anim/AnimatorController.h"

namespace engine {

AnimatorController::AnimatorController(std::string controllerName) : name(std::move(controllerName)) {}

int AnimatorController::AddBool(std::string paramName, bool value) {
    AnimatorParameter p;
    p.name = std::move(paramName);
    p.type = AnimatorParameterType::Bool;
    p.defaultBool = value;
    parameters.push_back(std::move(p));
    return static_cast<int>(parameters.size()) - 1;
}

int AnimatorController::AddInt(std::string paramName, int value) {
    AnimatorParameter p;
    p.name = std::move(paramName);
    p.type = AnimatorParameterType::Int;
    p.defaultInt = value;
    parameters.push_back(std::move(p));
    return static_cast<int>(parameters.size()) - 1;
}

int AnimatorController::AddFloat(std::string paramName, float value) {
    AnimatorParameter p;
    p.name = std::move(paramName);
    p.type = AnimatorParameterType::Float;
    p.defaultFloat = value;
    parameters.push_back(std::move(p));
    return static_cast<int>(parameters.size()) - 1;
}

int AnimatorController::AddTrigger(std::string paramName) {
    AnimatorParameter p;
    p.name = std::move(paramName);
    p.type = AnimatorParameterType::Trigger;
    parameters.push_back(std::move(p));
    return static_cast<int>(parameters.size()) - 1;
}

int AnimatorController::AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip, float speed) {
    AnimatorState s;
    s.name = std::move(stateName);
    s.clip = std::move(clip);
    s.speed = speed;
    states.push_back(std::move(s));
    return static_cast<int>(states.size()) - 1;
}

AnimatorTransition& AnimatorController::AddTransition(int from, int to, std::vector<AnimatorCondition> conditions,
                                                      float duration) {
    AnimatorTransition t;
    t.destination = to;
    t.conditions = std::move(conditions);
    t.duration = duration;
    auto& list = states.at(static_cast<size_t>(from)).transitions;
    list.push_back(std::move(t));
    return list.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(int to, std::vector<AnimatorCondition> conditions,
                                                              float duration) {
    AnimatorTransition t;
    t.destination = to;
    t.conditions = std::move(conditions);
    t.duration = duration;
    anyStateTransitions.push_back(std::move(t));
    return anyStateTransitions.back();
}

int AnimatorController::FindParameter(std::string_view paramName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == paramName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
