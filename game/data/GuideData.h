#pragma once
#include <cstdint>

// One step of the tutorial guide. Not part of the stored record.
struct GuideData {
    int32_t guidetype = 0;
    bool guidetype_isTrue = false;
    bool isExecution = false;
};
