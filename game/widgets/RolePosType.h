#pragma once
#include <cstdint>

// Where a character stands in a line-up. The animation machine does not read it.
enum class RolePosType : int32_t {
    left = 1,
    center = 2,
    right = 3,
};
