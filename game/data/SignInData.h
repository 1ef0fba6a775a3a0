#pragma once
#include <cstdint>

// One day of the sign-in calendar. Not part of the stored record.
struct SignInData {
    int32_t data = 0;
    int32_t is_unlock = 0;
    int32_t is_double = 0;
    bool isReward = false;
};
