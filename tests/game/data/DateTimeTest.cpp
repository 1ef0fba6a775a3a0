/*
 * Checks a calendar date and time that counts milliseconds from 1 January of year 1 and ends with
 * year 9999. The tests cover building from fields, reading the fields back, weekdays, arithmetic
 * with chrono spans, and the fixed text form in both directions. Bad fields and text can be
 * refused with an empty optional, while the constructor and the arithmetic throw
 * std::out_of_range.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "game/data/DateTime.h"

namespace {

using namespace std::chrono_literals;

TEST(DateTime, DefaultIsTheMinimumDate) {
    const DateTime min;
    EXPECT_EQ(min, DateTime(1, 1, 1));
    EXPECT_EQ(min.ToInvariantString(), "01/01/0001 00:00:00");
    EXPECT_EQ(min.MillisecondsSinceMin(), 0);
}

TEST(DateTime, FieldsReadBack) {
    const DateTime dt(2024, 2, 29, 23, 58, 7, 654);
    EXPECT_EQ(dt.Year(), 2024);
    EXPECT_EQ(dt.Month(), 2);
    EXPECT_EQ(dt.Day(), 29);
    EXPECT_EQ(dt.Hour(), 23);
    EXPECT_EQ(dt.Minute(), 58);
    EXPECT_EQ(dt.Second(), 7);
    EXPECT_EQ(dt.Millisecond(), 654);
    // Date() keeps the day and drops the time, so it equals a value built from the date alone.
    EXPECT_EQ(dt.Date(), DateTime(2024, 2, 29));
}

// The plain numbers 2, 4 and 5 stand for Tuesday, Thursday and Friday. The table includes both
// ends of the range and a leap day.
TEST(DateTime, DayOfWeek) {
    const std::vector<std::pair<DateTime, int>> cases{{DateTime(1, 1, 1), DateTime::Monday},
                                                      {DateTime(2023, 8, 14, 23, 59), DateTime::Monday},
                                                      {DateTime(2024, 3, 3), DateTime::Sunday},
                                                      {DateTime(2000, 2, 29), 2},
                                                      {DateTime(1970, 1, 1), 4},
                                                      {DateTime::MaxValue(), 5}};
    for (const auto& [dt, expected] : cases) {
        SCOPED_TRACE(dt.ToInvariantString());
        EXPECT_EQ(dt.DayOfWeek(), expected);
    }
}

TEST(DateTime, InvalidFieldsAreRefused) {
    // Each row breaks one rule: 29 February outside a leap year, month 13 or 0, 31 April, year 0
    // or 10000, hour 24, minute 60, second -1. Make and the constructor must agree on what is
    // valid.
    const std::vector<std::array<int, 6>> cases{{2023, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},
                                                {2024, 4, 31, 0, 0, 0}, {0, 12, 31, 0, 0, 0},   {10000, 1, 1, 0, 0, 0},
                                                {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, -1}};
    for (const auto& f : cases) {
        SCOPED_TRACE(testing::PrintToString(f));
        EXPECT_FALSE(DateTime::Make(f[0], f[1], f[2], f[3], f[4], f[5]).has_value());
        EXPECT_THROW(DateTime(f[0], f[1], f[2], f[3], f[4], f[5]), std::out_of_range);
    }
    // A century year is a leap year only if 400 divides it, which a plain test for division by 100
    // would get wrong.
    EXPECT_TRUE(DateTime::Make(2000, 2, 29).has_value()) << "2000 is a leap year";
}

TEST(DateTime, SpanArithmetic) {
    EXPECT_EQ(DateTime(2024, 2, 28) + 24h, DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2023, 2, 28) + 24h, DateTime(2023, 3, 1));
    // One millisecond carries through every field up to the year.
    EXPECT_EQ(DateTime(2023, 12, 31, 23, 59, 59, 999) + 1ms, DateTime(2024, 1, 1));
    EXPECT_EQ(DateTime(2024, 3, 1) - 1s, DateTime(2024, 2, 29, 23, 59, 59));
    // Seven days less 13 hours, which is 6 days and 11 hours.
    EXPECT_EQ(DateTime(2024, 3, 11, 10) - DateTime(2024, 3, 4, 23), std::chrono::hours(24 * 6 + 11));
    EXPECT_EQ(DateTime(2024, 3, 4) - DateTime(2024, 3, 11), -std::chrono::hours(24 * 7));
    EXPECT_THROW(DateTime::MinValue() - 1ms, std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue() + 1ms, std::out_of_range);
    // The minimum is zero milliseconds, so the addition need not overflow by itself; the result
    // must still be refused for lying past year 9999.
    EXPECT_THROW(DateTime() + DateTime::Span(INT64_MAX), std::out_of_range);
}

TEST(DateTime, InvariantTextRoundTrips) {
    // The text holds whole seconds, so the samples have no milliseconds; they would be lost on the
    // way.
    for (const DateTime& dt :
         {DateTime(), DateTime(2023, 8, 14), DateTime(2024, 12, 31, 23, 59, 59), DateTime(987, 6, 5, 4, 3, 2)}) {
        const std::string text = dt.ToInvariantString();
        SCOPED_TRACE(text);
        EXPECT_EQ(DateTime::ParseInvariant(text), dt);
    }
    // The month comes first and the year is padded to four digits.
    EXPECT_EQ(DateTime(987, 6, 5, 4, 3, 2).ToInvariantString(), "06/05/0987 04:03:02");
}

TEST(DateTime, ParseRefusesOtherForms) {
    // Parsing wants the exact layout, with padding and no extra characters: a trailing space, a T
    // separator, a letter or a plus sign in a digit's place is refused. Text of the right shape
    // also fails if the date does not exist, as with month 14, 29 February 2023, hour 24 or year
    // 0.
    for (const char* text : {"", "2023-08-14", "2023-8-14", "8/14/2023 0:00:00", "08/14/2023", "08/14/2023 00:00:00 ",
                             "14/08/2023 00:00:00", "02/29/2023 00:00:00", "08/14/2023 24:00:00", "08/14/2023T00:00:00",
                             "0a/14/2023 00:00:00", "08/14/+023 00:00:00", "08/14/0000 00:00:00"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DateTime::ParseInvariant(text).has_value());
    }
}

}  // namespace
