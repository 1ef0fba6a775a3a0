#pragma once
#include <cstdint>

// A monster animator's parameters, the counterpart of ToAnimatorCondition.
enum class MonsterToAnimatorCondition : int32_t {
    ToIdle = 0,
    ToAttack = 1,
    ToWalk = 2,
    ToHurt = 3,
    ToDie = 4,
    CurrState = 5,
};
