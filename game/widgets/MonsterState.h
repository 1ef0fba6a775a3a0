#pragma once
#include <cstdint>

// A monster's states, the monster counterpart of RoleState. Nothing drives monsters yet.
enum class MonsterState : int32_t {
    None = 0,
    Idle = 1,
    Walk = 2,
    Hurt = 3,
    Attack = 4,
    Die = 5,
};
