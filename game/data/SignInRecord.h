#pragma once
#include <cstdint>

// When a sign-in reward was taken. Not part of the stored record.
struct SignInRecord {
    int32_t getRewardTime = 0;
    int32_t currTime = 0;
    int32_t isRush = 0;
};
