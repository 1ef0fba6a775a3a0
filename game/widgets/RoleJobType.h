#pragma once
#include <cstdint>

// A character's element. Part of the character family; the animation machine does not read it.
enum class RoleJobType : int32_t {
    ignis = 1001,
    ice = 1002,
    thunder = 1003,
};
