#pragma once
#include <cstdint>
#include <string_view>

// The states of a character's animation machine. None is only the value before the first
// change; it has no state object.
enum class RoleState : int32_t {
    None = 0,
    Idle = 1,
    Run = 2,
    Attack = 3,
    Hurt = 4,
    Death = 5,
};

constexpr std::string_view EnumName(RoleState s) {
    switch (s) {
        case RoleState::None:
            return "None";
        case RoleState::Idle:
            return "Idle";
        case RoleState::Run:
            return "Run";
        case RoleState::Attack:
            return "Attack";
        case RoleState::Hurt:
            return "Hurt";
        case RoleState::Death:
            return "Death";
    }
    return "";
}
