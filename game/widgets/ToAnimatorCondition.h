#pragma once
#include <cstdint>
#include <string_view>

// The character animator's parameters: five booleans that ask for a state and the integer
// "CurrState" that reports the state the animator has reached (a RoleState value).
enum class ToAnimatorCondition : int32_t {
    ToIdle = 0,
    ToAttack = 1,
    ToDeath = 2,
    ToHurt = 3,
    ToRun = 4,
    CurrState = 5,
};

// The parameter's name; the controller must use exactly these.
constexpr std::string_view EnumName(ToAnimatorCondition c) {
    switch (c) {
        case ToAnimatorCondition::ToIdle:
            return "ToIdle";
        case ToAnimatorCondition::ToAttack:
            return "ToAttack";
        case ToAnimatorCondition::ToDeath:
            return "ToDeath";
        case ToAnimatorCondition::ToHurt:
            return "ToHurt";
        case ToAnimatorCondition::ToRun:
            return "ToRun";
        case ToAnimatorCondition::CurrState:
            return "CurrState";
    }
    return "";
}
