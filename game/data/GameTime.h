#pragma once
#include <cstdint>

// An in-game calendar reading; starts on day one at 08:00.
struct GameTime {
    float allTime = 160.f;
    int32_t month = 1;
    int32_t day = 1;
    int32_t hour = 8;
    int32_t minute = 0;
    int32_t week = 1;
};
