#pragma once
#include <cstdint>

// A monster animator's state names, the counterpart of RoleAnimatorName.
enum class MonsterAnimatorName : int32_t {
    Idle = 0,
    Walk = 1,
    Attack = 2,
    Hurt = 3,
    Die = 4,
};
