#pragma once
#include <cstdint>
#include <string_view>

// The character animator's states on its first layer, by the names the controller uses.
enum class RoleAnimatorName : int32_t {
    Idle = 0,
    Attack = 1,
    Hurt = 2,
    Death = 3,
    Run = 4,
};

// The animator state's name; the controller must use exactly these.
constexpr std::string_view EnumName(RoleAnimatorName n) {
    switch (n) {
        case RoleAnimatorName::Idle:
            return "Idle";
        case RoleAnimatorName::Attack:
            return "Attack";
        case RoleAnimatorName::Hurt:
            return "Hurt";
        case RoleAnimatorName::Death:
            return "Death";
        case RoleAnimatorName::Run:
            return "Run";
    }
    return "";
}
