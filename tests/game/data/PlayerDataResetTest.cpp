/*
 * Checks when a player record starts a new day or week. Each test sets the dates of the last
 * resets, moves the fixture's clock, calls CheckUpdataDay once or twice and looks at the tasks and
 * stored dates. That one call handles both resets, so the weekly test first sets the daily date to
 * now to keep them apart. The day changes with the calendar date, while the week moves on a Monday
 * that is far enough from the last one.
 */
#include <gtest/gtest.h>

#include "PlayerDataFixture.h"

namespace {

// A daily and a standing task, both finished, so a reset shows in each field.
void AddFinishedTasks(PlayerData& record) {
    // Both tasks hold state 1 and progress 5. The fourth value is the type, 1 for the daily task
    // and 0 for the standing one.
    record.palyerTaskDic["1"] = TaskInfo{1, 1, 5, 1, 0, true};
    record.palyerTaskDic["2"] = TaskInfo{2, 1, 5, 0, 0, true};
}

// The two dates are the stored reset time and the clock at the check; name also becomes part of
// the test's name.
struct DayCase {
    const char* name;
    DateTime lastReset;
    DateTime now;
    bool resets;
};
void PrintTo(const DayCase& c, std::ostream* os) { *os << c.name; }

class PlayerDataDailyReset : public PlayerDataFixture, public ::testing::WithParamInterface<DayCase> {};

// Dates are compared, not elapsed time: 23:59 to 00:01 resets after two minutes, but 00:00 to
// 23:59:59 does not. Year and month count too, and a clock set back to an earlier date also
// resets.
TEST_P(PlayerDataDailyReset, ResetsDailyTasksOnANewCalendarDate) {
    const DayCase& c = GetParam();
    PlayerData record;
    record.palyerUpdateTime = c.lastReset;
    AddFinishedTasks(record);
    SetNow(c.now);

    record.CheckUpdataDay();

    const TaskInfo& daily = record.palyerTaskDic.at("1");
    EXPECT_EQ(daily.taskState, c.resets ? 0 : 1);
    EXPECT_EQ(daily.taskTargetNumber, c.resets ? 0 : 5);
    EXPECT_TRUE(daily.isUnlock) << "a reset touches only state and progress";
    // The stored date moves only with a reset, and then to the full time of the check rather than
    // to midnight.
    EXPECT_EQ(record.palyerUpdateTime, c.resets ? c.now : c.lastReset);
    const TaskInfo& standing = record.palyerTaskDic.at("2");
    EXPECT_EQ(standing.taskState, 1) << "only tasks of type 1 are daily";
    EXPECT_EQ(standing.taskTargetNumber, 5);
}

// The names given by the last argument become part of the test names, so they must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Dates, PlayerDataDailyReset,
    ::testing::Values(DayCase{"OneMinutePastMidnight", DateTime(2024, 3, 5, 23, 59), DateTime(2024, 3, 6, 0, 1), true},
                      DayCase{"SameDayLater", DateTime(2024, 3, 6, 0, 0), DateTime(2024, 3, 6, 23, 59, 59), false},
                      DayCase{"SameDayOtherMonth", DateTime(2024, 2, 6, 12, 0), DateTime(2024, 3, 6, 12, 0), true},
                      DayCase{"SameDateOtherYear", DateTime(2023, 3, 6, 12, 0), DateTime(2024, 3, 6, 12, 0), true},
                      DayCase{"ClockSetBack", DateTime(2024, 3, 6, 12, 0), DateTime(2024, 3, 5, 12, 0), true},
                      DayCase{"FromTheDefault", DateTime(2023, 8, 14), DateTime(2024, 3, 6, 12, 0), true}),
    [](const ::testing::TestParamInfo<DayCase>& info) { return info.param.name; });

using PlayerDataReset = PlayerDataFixture;

TEST_F(PlayerDataReset, TwoChecksOnOneDayResetOnce) {
    PlayerData record;
    AddFinishedTasks(record);
    SetNow(DateTime(2024, 3, 6, 9, 0));
    record.CheckUpdataDay();
    // Stops here if the first check did not reset, since the rest would then prove nothing.
    ASSERT_EQ(record.palyerTaskDic.at("1").taskState, 0);

    record.palyerTaskDic.at("1").taskTargetNumber = 3;  // progress made during the day
    SetNow(DateTime(2024, 3, 6, 21, 0));
    record.CheckUpdataDay();
    // A second reset would put the progress back to 0 and move the stored time to 21:00.
    EXPECT_EQ(record.palyerTaskDic.at("1").taskTargetNumber, 3);
    EXPECT_EQ(record.palyerUpdateTime, DateTime(2024, 3, 6, 9, 0));
}

struct WeekCase {
    const char* name;
    DateTime lastReset;
    DateTime now;
    bool resets;
};
void PrintTo(const WeekCase& c, std::ostream* os) { *os << c.name; }

class PlayerDataWeeklyReset : public PlayerDataFixture, public ::testing::WithParamInterface<WeekCase> {};

// Two things must hold: today is Monday, and at least two days have passed since the stored date.
// Sunday 10:00 to Monday 20:00 is 34 hours and too short, while Saturday 10:00 gives 58 hours and
// passes. A full week is not needed, so Monday 23:00 to the next Monday 00:30 resets. A missed
// Monday is not made up on Tuesday, and a stored date in the future gives a negative span and no
// reset.
TEST_P(PlayerDataWeeklyReset, MovesTheWeekOnlyOnANewMonday) {
    const WeekCase& c = GetParam();
    PlayerData record;
    record.palyerUpdateWeekTime = c.lastReset;
    record.palyerUpdateTime = c.now;  // keep the daily reset out of the way
    AddFinishedTasks(record);
    SetNow(c.now);

    record.CheckUpdataDay();

    EXPECT_EQ(record.palyerUpdateWeekTime, c.resets ? c.now : c.lastReset);
    EXPECT_EQ(record.palyerTaskDic.at("1").taskState, 1) << "the weekly reset sets its date and nothing else";
}

// 2024-03-04 and 2024-03-11 are Mondays.
INSTANTIATE_TEST_SUITE_P(
    Dates, PlayerDataWeeklyReset,
    ::testing::Values(
        WeekCase{"FirstMondayAfterDefaults", DateTime::MinValue(), DateTime(2024, 3, 4, 0, 0), true},
        WeekCase{"TuesdayAfterDefaults", DateTime::MinValue(), DateTime(2024, 3, 5, 12, 0), false},
        WeekCase{"SameMondayLater", DateTime(2024, 3, 4, 0, 5), DateTime(2024, 3, 4, 23, 59), false},
        WeekCase{"NextMonday", DateTime(2024, 3, 4, 10, 0), DateTime(2024, 3, 11, 10, 0), true},
        WeekCase{"NextMondayEarlierHour", DateTime(2024, 3, 4, 23, 0), DateTime(2024, 3, 11, 0, 30), true},
        // A Sunday date (set by hand or by a clock change) is less than two days before Monday.
        WeekCase{"MondayAfterASundayDate", DateTime(2024, 3, 3, 10, 0), DateTime(2024, 3, 4, 20, 0), false},
        WeekCase{"MondayAfterASaturdayDate", DateTime(2024, 3, 2, 10, 0), DateTime(2024, 3, 4, 20, 0), true},
        WeekCase{"NextTuesday", DateTime(2024, 3, 4, 10, 0), DateTime(2024, 3, 12, 10, 0), false},
        WeekCase{"NextSunday", DateTime(2024, 3, 4, 10, 0), DateTime(2024, 3, 10, 10, 0), false},
        WeekCase{"NextSaturday", DateTime(2024, 3, 4, 10, 0), DateTime(2024, 3, 9, 10, 0), false},
        WeekCase{"MondayAfterClockSetBack", DateTime(2024, 3, 11, 10, 0), DateTime(2024, 3, 4, 10, 0), false}),
    [](const ::testing::TestParamInfo<WeekCase>& info) { return info.param.name; });

TEST_F(PlayerDataReset, UpdateLoginTimeReadsTheClock) {
    PlayerData record;
    // The clock is moved after the record is built, so the expected time can come only from a read
    // made during UpdateLoginTime.
    SetNow(DateTime(2025, 6, 7, 8, 9, 10));
    record.UpdateLoginTime();
    EXPECT_EQ(record.playerLoginTime, DateTime(2025, 6, 7, 8, 9, 10));
}

}  // namespace
