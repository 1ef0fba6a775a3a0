#pragma once
#include <cstdint>

// Progress of one task in the player record.
class TaskInfo {
public:
    int32_t taskId = 0;
    // 0: counting toward the target; 1: target reached; -1: done (satisfies a
    // prerequisite); -2: not counted.
    int32_t taskState = 0;
    // Progress counted so far.
    int64_t taskTargetNumber = 0;
    // 1 marks a daily task.
    int32_t tasktype = 0;
    // The prerequisite task's id, 0 for none.
    int32_t taskPrepositionTaskID = 0;
    bool isUnlock = false;

    // Sorting order for task lists: higher state first, then ascending id.
    friend bool operator<(const TaskInfo& a, const TaskInfo& b) {
        if (a.taskState != b.taskState) return a.taskState > b.taskState;
        return a.taskId < b.taskId;
    }
};
