/*
 * Checks the conversion between dates and Unix stamps in seconds or milliseconds, the English date
 * texts and the formatting of durations. Dates without a stated kind are read in the device's time
 * zone, so the fixture sets the TZ variable for each test and restores it afterwards. The duration
 * formatters do not depend on the zone and run from a parameter table without that fixture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "game/data/DateTimeUtil.h"

namespace {

// Pins the device zone for the test and puts the old one back.
class DateTimeUtilZone : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string, because a later setenv may invalidate the pointer from getenv. If
        // TZ was not set, saved stays empty and TearDown removes the variable, which is not the
        // same as setting it to an empty text.
        if (const char* tz = std::getenv("TZ")) saved = tz;
        // In a POSIX zone text the number is what must be added to local time to get UTC, so -8
        // means eight hours ahead.
        UseZone("CST-8");  // UTC+8, no daylight saving
    }
    void TearDown() override {
        if (saved)
            setenv("TZ", saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // May be called again inside a test; TearDown still restores the value from before SetUp.
    // Without tzset the C library could keep using the old zone.
    static void UseZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

private:
    std::optional<std::string> saved;
};

TEST_F(DateTimeUtilZone, EpochIsZeroAndAMillisecondBeforeTruncatesTowardZero) {
    EXPECT_EQ(DateTimeUtil::DateTimeToTimeStamp(DateTimeUtil::timeStampStartTime), 0);
    EXPECT_EQ(DateTimeUtil::DateTimeToLongTimeStamp(DateTimeUtil::timeStampStartTime), 0);
    // The Utc kind keeps the device zone out, so this is exactly one millisecond before the epoch.
    const DateTime before(1969, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc);
    EXPECT_EQ(DateTimeUtil::DateTimeToLongTimeStamp(before), -1);
    EXPECT_EQ(DateTimeUtil::DateTimeToTimeStamp(before), 0);
    const DateTime secondAndAHalfBefore(1969, 12, 31, 23, 59, 58, 500, DateTimeKind::Utc);
    // -1500 ms becomes -1 s, where rounding down would give -2.
    EXPECT_EQ(DateTimeUtil::DateTimeToTimeStamp(secondAndAHalfBefore), -1);
}

TEST_F(DateTimeUtilZone, LocalTimesGoThroughTheDeviceZone) {
    // At UTC+8 the epoch falls at 08:00 local time.
    EXPECT_EQ(DateTimeUtil::DateTimeToTimeStamp(DateTime(1970, 1, 1, 8, 0, 0)), 0);
    // 10:05:09 local is 02:05:09 UTC; the millisecond stamp below adds the 250 ms.
    EXPECT_EQ(DateTimeUtil::DateTimeToTimeStamp(DateTime(2024, 3, 1, 10, 5, 9)), 1709258709);
    EXPECT_EQ(DateTimeUtil::DateTimeToLongTimeStamp(DateTime(2024, 3, 1, 10, 5, 9, 250)), 1709258709250);
    EXPECT_EQ(DateTimeUtil::TimeStampToDateTime(0), DateTime(1970, 1, 1, 8, 0, 0));
    EXPECT_EQ(DateTimeUtil::TimeStampToDateTime(1709258709), DateTime(2024, 3, 1, 10, 5, 9));
    EXPECT_EQ(DateTimeUtil::LongTimeStampToDateTime(-1), DateTime(1970, 1, 1, 7, 59, 59, 999));
    EXPECT_EQ(DateTimeUtil::TimeStampToDateTime(0).Kind(), DateTimeKind::Local);
}

TEST_F(DateTimeUtilZone, DaylightSavingOffsetIsTakenAtTheDate) {
    // Daylight saving runs from the second Sunday of March to the first Sunday of November, which
    // in 2024 are 10 March and 3 November.
    UseZone("EST5EDT,M3.2.0,M11.1.0");
    // Noon is 16:00 UTC in July and 17:00 UTC in January, so one fixed offset, or today's, would
    // fail one of the two checks.
    EXPECT_EQ(DateTimeUtil::DateTimeToTimeStamp(DateTime(2024, 7, 1, 12, 0, 0)), 1719849600) << "summer, UTC-4";
    EXPECT_EQ(DateTimeUtil::DateTimeToTimeStamp(DateTime(2024, 1, 15, 12, 0, 0)), 1705338000) << "winter, UTC-5";
    // 03:30 follows the hour skipped in spring, and 02:30 follows the hour repeated in autumn.
    // 01:30 on 3 November happens twice, but either stamp reads back as 01:30. The last two dates
    // lie close to the ends of the calendar, yet their UTC times still fit.
    for (const DateTime& dt : {DateTime(2024, 3, 10, 3, 30), DateTime(2024, 11, 3, 2, 30), DateTime(2024, 11, 3, 1, 30),
                               DateTime(1, 1, 1), DateTime(9999, 12, 31, 12)}) {
        SCOPED_TRACE(dt.ToInvariantString());
        EXPECT_EQ(DateTimeUtil::TimeStampToDateTime(DateTimeUtil::DateTimeToTimeStamp(dt)), dt);
    }
}

TEST_F(DateTimeUtilZone, StampsOutsideTheCalendarAreRefused) {
    // These seconds do not fit in 64 bits once turned into milliseconds, so they must be refused
    // without relying on a wrapped product.
    EXPECT_THROW(DateTimeUtil::TimeStampToDateTime(INT64_MAX), std::out_of_range);
    EXPECT_THROW(DateTimeUtil::TimeStampToDateTime(INT64_MIN), std::out_of_range);
    EXPECT_THROW(DateTimeUtil::LongTimeStampToDateTime(INT64_MIN), std::out_of_range);
    // The last second of 9999 in UTC is already the next year at UTC+8.
    EXPECT_THROW(DateTimeUtil::TimeStampToDateTime(253402300799), std::out_of_range);
}

TEST_F(DateTimeUtilZone, EnglishTexts) {
    // The text starts with a space, and the seconds are dropped without rounding: 00:05:59 gives
    // 00:05.
    EXPECT_EQ(DateTimeUtil::ToEnglishDateTimeString(DateTime(2023, 8, 14, 9, 30, 15)), " 14 Aug 2023 09:30");
    EXPECT_EQ(DateTimeUtil::ToEnglishDateTimeString(DateTime(2024, 3, 1, 0, 5, 59)), " 01 Mar 2024 00:05");
    EXPECT_EQ(DateTimeUtil::ToEnglishDateTimeString(DateTime(987, 12, 5, 23, 0, 0)), " 05 Dec 0987 23:00");
    // The int64_t argument picks the overload for stamps in seconds, which writes month, day and
    // year and no time.
    EXPECT_EQ(DateTimeUtil::ToEnglishDateTimeString(int64_t{0}), "01/01/1970");
    EXPECT_EQ(DateTimeUtil::ToEnglishDateTimeString(int64_t{1709258709}), "03/01/2024");
}

// Holds the formatter as a function pointer, so one test body serves all three.
struct DurationCase {
    std::string (*format)(int64_t);
    int64_t seconds;
    const char* expected;
};
// GoogleTest finds this by argument type and prints the seconds instead of the raw bytes of the
// struct.
void PrintTo(const DurationCase& c, std::ostream* os) { *os << c.seconds << " s"; }

class DateTimeUtilDuration : public ::testing::TestWithParam<DurationCase> {};

TEST_P(DateTimeUtilDuration, WritesEveryPartWithTwoDigits) {
    EXPECT_EQ(GetParam().format(GetParam().seconds), GetParam().expected) << GetParam().seconds;
}

// 90061 s is one day, hour, minute and second. The largest unit is not wrapped: the same value
// gives 25 hours, and 3725 s gives 62 minutes. Division truncates toward zero, so each nonzero
// part of a negative duration has its own minus sign: -65 is -01:-05, but -5 is 00:00:-05.
// INT64_MIN has no positive counterpart, so the sign cannot be removed before dividing.
INSTANTIATE_TEST_SUITE_P(Durations, DateTimeUtilDuration,
                         ::testing::Values(DurationCase{DateTimeUtil::secondToTime, 90061, "01:01:01:01"},
                                           DurationCase{DateTimeUtil::secondToTime, 0, "00:00:00:00"},
                                           DurationCase{DateTimeUtil::secondToTime, 86399, "00:23:59:59"},
                                           DurationCase{DateTimeUtil::secondToTime, 100 * 86400, "100:00:00:00"},
                                           DurationCase{DateTimeUtil::secondToTime, -90061, "-01:-01:-01:-01"},
                                           DurationCase{DateTimeUtil::secondToHHMMSS, 90061, "25:01:01"},
                                           DurationCase{DateTimeUtil::secondToHHMMSS, -5, "00:00:-05"},
                                           DurationCase{DateTimeUtil::secondToHHMMSS, -3600, "-01:00:00"},
                                           DurationCase{DateTimeUtil::secondToMMSS, 3725, "62:05"},
                                           DurationCase{DateTimeUtil::secondToMMSS, 59, "00:59"},
                                           DurationCase{DateTimeUtil::secondToMMSS, 6000, "100:00"},
                                           DurationCase{DateTimeUtil::secondToMMSS, -65, "-01:-05"},
                                           DurationCase{DateTimeUtil::secondToMMSS, INT64_MIN,
                                                        "-153722867280912930:-08"}));

}  // namespace
