/*
 * Checks how task progress turns into task state, and how states decide the red dot and the sort
 * order. The task states seen here are 0 while counting, 1 when the target is reached, -1 when
 * done and -2 when not counted. The two recording calls change progress and then compare it with a
 * target looked up in a configuration table, which the record reaches through a static pointer, so
 * each test that needs targets sets that pointer before recording. The braced task values are id,
 * state, progress, type, prerequisite id and unlock flag, in that order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PlayerDataFixture.h"

namespace {

// Fills in the two columns that these tests depend on, the id and the target, and leaves the
// others as the row type constructs them.
TaskInfoCfg Row(int32_t id, int64_t target) {
    TaskInfoCfg row;
    row.ID = id;
    row.targetNumber = target;
    return row;
}

enum class Op { Once, Add };

// One recording call: state and progress are the task's values before it, number is the argument,
// and the two expected members are the values after it.
struct ProgressCase {
    const char* name;
    Op op;
    int32_t state;
    int64_t progress;
    int64_t number;
    std::vector<TaskInfoCfg> config;
    int64_t expectProgress;
    int32_t expectState;
};
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

class PlayerDataProgress : public PlayerDataFixture, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(PlayerDataProgress, FollowsTheStateAndTheConfiguredTarget) {
    const ProgressCase& c = GetParam();
    // The pointer refers to the table inside the test parameter, which GoogleTest keeps alive
    // while the test runs.
    PlayerData::taskConfig = &c.config;
    PlayerData record;
    record.palyerTaskDic["7"] = TaskInfo{7, c.state, c.progress, 0, 0, false};

    if (c.op == Op::Once)
        record.TaskOnceRecord("7", c.number);
    else
        record.TaskAddRecord("7", c.number);

    EXPECT_EQ(record.palyerTaskDic.at("7").taskTargetNumber, c.expectProgress);
    EXPECT_EQ(record.palyerTaskDic.at("7").taskState, c.expectState);
}

// Task 3 has a target of 1, so a lookup that took the wrong row would finish task 7 at progress 5
// and break the cases that expect state 0.
const std::vector<TaskInfoCfg> kTarget10{Row(3, 1), Row(7, 10)};

// A Once call keeps the larger of old progress and number: 5 with 3 stays 5, 5 with 8 becomes 8.
// An Add call sums, so 5 and 5 reach the target of 10, and a sum past the 64-bit limit stops there
// instead of wrapping. States 1, -1 and -2 freeze progress, while state 2 lets it grow without
// finishing. Finishing needs a matching row with a nonzero target, and of two matching rows the
// later decides: progress 5 finishes against 100 then 3, but not against 3 then 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerDataProgress,
    ::testing::Values(ProgressCase{"OnceBelowKeepsProgress", Op::Once, 0, 5, 3, kTarget10, 5, 0},
                      ProgressCase{"OnceAboveRaises", Op::Once, 0, 5, 8, kTarget10, 8, 0},
                      ProgressCase{"OnceAtTargetFinishes", Op::Once, 0, 5, 10, kTarget10, 10, 1},
                      ProgressCase{"OnceBeyondTargetFinishes", Op::Once, 0, 0, 99, kTarget10, 99, 1},
                      ProgressCase{"OnceIgnoredWhenReached", Op::Once, 1, 5, 99, kTarget10, 5, 1},
                      ProgressCase{"OnceIgnoredWhenDone", Op::Once, -1, 5, 99, kTarget10, 5, -1},
                      ProgressCase{"OnceIgnoredWhenNotCounted", Op::Once, -2, 5, 99, kTarget10, 5, -2},
                      ProgressCase{"OtherStateCountsButNeverFinishes", Op::Once, 2, 5, 99, kTarget10, 99, 2},
                      ProgressCase{"AddAccumulates", Op::Add, 0, 5, 3, kTarget10, 8, 0},
                      ProgressCase{"AddReachesTarget", Op::Add, 0, 5, 5, kTarget10, 10, 1},
                      ProgressCase{"AddNegative", Op::Add, 0, 5, -7, kTarget10, -2, 0},
                      ProgressCase{"AddIgnoredWhenReached", Op::Add, 1, 5, 5, kTarget10, 5, 1},
                      ProgressCase{"AddIgnoredWhenNotCounted", Op::Add, -2, 5, 5, kTarget10, 5, -2},
                      ProgressCase{"AddSaturates", Op::Add, 0, INT64_MAX - 1, 5, {}, INT64_MAX, 0},
                      ProgressCase{"NoRowNeverFinishes", Op::Once, 0, 0, 99, {Row(8, 1)}, 99, 0},
                      ProgressCase{"ZeroTargetNeverFinishes", Op::Once, 0, 0, 99, {Row(7, 0)}, 99, 0},
                      ProgressCase{"LastMatchingRowWins", Op::Once, 0, 0, 5, {Row(7, 100), Row(7, 3)}, 5, 1},
                      ProgressCase{
                          "LastMatchingRowWinsEvenIfHigher", Op::Once, 0, 0, 5, {Row(7, 3), Row(7, 100)}, 5, 0}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) { return info.param.name; });

using PlayerDataTasks = PlayerDataFixture;

// The target is 1 and the calls pass 50, so a call that wrongly reached task 7 would finish it at
// once. Comparing the whole text also shows that an unknown id does not create an entry.
TEST_F(PlayerDataTasks, UnknownIdChangesNothing) {
    const std::vector<TaskInfoCfg> config{Row(7, 1)};
    PlayerData::taskConfig = &config;
    PlayerData record;
    record.palyerTaskDic["7"] = TaskInfo{7, 0, 0, 0, 0, false};
    const std::string before = record.ToJson();

    record.TaskOnceRecord("8", 50);
    record.TaskAddRecord("8", 50);
    // The configuration is matched on the id's decimal text, so "07" is not task 7.
    record.TaskOnceRecord("07", 50);

    EXPECT_EQ(record.ToJson(), before);
    EXPECT_FALSE(record.GetTaskState("8"));
}

TEST_F(PlayerDataTasks, UpdateStateWithoutAConfigurationLeavesTheState) {
    PlayerData record;  // no table set
    // Progress of 1000 is there to be judged, so the state stays 0 because there is no target to
    // compare with, not because the count is low.
    TaskInfo task{7, 0, 1'000, 0, 0, false};
    record.TaskUpdateState("7", task);
    EXPECT_EQ(task.taskState, 0);
}

TEST_F(PlayerDataTasks, TaskStateIsTrueOnlyWhenReachedOrDone) {
    PlayerData record;
    const std::vector<std::pair<int32_t, bool>> cases{{1, true}, {-1, true}, {0, false}, {-2, false}, {2, false}};
    for (const auto& [state, expected] : cases) {
        SCOPED_TRACE(state);
        // Each round overwrites the same entry, so the answer depends on that round's state alone.
        record.palyerTaskDic["1"] = TaskInfo{1, state, 0, 0, 0, false};
        EXPECT_EQ(record.GetTaskState("1"), expected);
    }
    // An id without an entry reads as false, as for a task that is not finished.
    EXPECT_FALSE(record.GetTaskState("2"));
}

// The tasks are listed in the order they are inserted, and expected tells whether the dot shows.
struct RedDotCase {
    const char* name;
    std::vector<std::pair<const char*, TaskInfo>> tasks;
    bool expected;
};
void PrintTo(const RedDotCase& c, std::ostream* os) { *os << c.name; }

class PlayerDataRedDot : public PlayerDataFixture, public ::testing::WithParamInterface<RedDotCase> {};

TEST_P(PlayerDataRedDot, ShowsForAReachedTaskWhosePrerequisiteIsDone) {
    PlayerData record;
    // Keys are the decimal text of the task ids, which is how a numeric prerequisite id can be
    // matched to its entry.
    for (const auto& [key, task] : GetParam().tasks) record.palyerTaskDic[key] = task;
    EXPECT_EQ(record.CheckTaskRedDot(), GetParam().expected);
}

// A dot needs one task in state 1 whose prerequisite is either 0, meaning none, or a task in state
// -1. In PrerequisiteOnlyReached, task 2 is itself reached, so it is given the absent prerequisite
// 3; with 0 there it would light the dot on its own and hide what is being tested.
// SecondTaskQualifies puts two tasks that fail ahead of one that passes, so the search must not
// stop at the first reached task.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerDataRedDot,
    ::testing::Values(RedDotCase{"NoTasks", {}, false},
                      RedDotCase{"ReachedWithoutPrerequisite", {{"1", TaskInfo{1, 1, 0, 0, 0, false}}}, true},
                      RedDotCase{"CountingWithoutPrerequisite", {{"1", TaskInfo{1, 0, 0, 0, 0, false}}}, false},
                      RedDotCase{"DoneWithoutPrerequisite", {{"1", TaskInfo{1, -1, 0, 0, 0, false}}}, false},
                      RedDotCase{"PrerequisiteDone",
                                 {{"1", TaskInfo{1, 1, 0, 0, 2, false}}, {"2", TaskInfo{2, -1, 0, 0, 0, false}}},
                                 true},
                      RedDotCase{"PrerequisiteOnlyReached",
                                 {{"1", TaskInfo{1, 1, 0, 0, 2, false}}, {"2", TaskInfo{2, 1, 0, 0, 3, false}}},
                                 false},
                      RedDotCase{"PrerequisiteMissing", {{"1", TaskInfo{1, 1, 0, 0, 2, false}}}, false},
                      RedDotCase{"SecondTaskQualifies",
                                 {{"1", TaskInfo{1, 1, 0, 0, 9, false}},
                                  {"2", TaskInfo{2, 0, 0, 0, 0, false}},
                                  {"3", TaskInfo{3, 1, 0, 0, 0, false}}},
                                 true}),
    [](const ::testing::TestParamInfo<RedDotCase>& info) { return info.param.name; });

// Sorting uses the task's own comparison. State 1 gives 3 and 9, state 0 gives 1 and 5, then come
// task 2 with -1 and task 4 with -2. Both groups of equal state start out with the higher id
// first, so the id rule is tested too.
TEST(TaskInfoOrder, HigherStateFirstThenAscendingId) {
    std::vector<TaskInfo> tasks{{5, 0, 0, 0, 0, false}, {2, -1, 0, 0, 0, false}, {9, 1, 0, 0, 0, false},
                                {1, 0, 0, 0, 0, false}, {3, 1, 0, 0, 0, false},  {4, -2, 0, 0, 0, false}};
    std::sort(tasks.begin(), tasks.end());
    std::vector<int32_t> ids;
    for (const TaskInfo& t : tasks) ids.push_back(t.taskId);
    EXPECT_EQ(ids, (std::vector<int32_t>{3, 9, 1, 5, 2, 4}));
}

}  // namespace
