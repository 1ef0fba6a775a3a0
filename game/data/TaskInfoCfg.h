/*
 * Plain data without methods: each number starts at zero and each text empty, so a column left
 * unfilled reads as 0 or an empty string.
 */
#pragma once
#include <cstdint>
#include <string>

// One row of the task configuration table.
struct TaskInfoCfg {
    int32_t ID = 0;
    std::string system;
    std::string describe;
    int64_t targetNumber = 0;
    int32_t prepositionTaskID = 0;
    std::string award;
    int32_t type = 0;
    int32_t open = 0;
    int32_t jump = 0;
    int32_t iocn = 0;
    int32_t gameID = 0;
    int32_t rank = 0;
    int32_t frame = 0;
    int32_t numberType = 0;
    int32_t taskType = 0;
    std::string awardVip;
    int32_t needUnlock = 0;
    int32_t vitality = 0;
};
