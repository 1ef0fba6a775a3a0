#pragma once
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Which clock a date-time reads on. A wall-clock value is local; a universal one is UTC.
enum class DateTimeKind { Local, Utc };

// A calendar date and time of day, to the millisecond, from 0001-01-01 to 9999-12-31,
// without a time zone of its own: the kind only says how it maps to a time stamp.
// Kept as one count of milliseconds so that spans and day-of-week are plain arithmetic.
class DateTime {
public:
    using Span = std::chrono::milliseconds;

    // 0001-01-01 00:00:00.
    DateTime() = default;
    // Throws std::out_of_range for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Local);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue();
    // The device's local wall-clock time now.
    static DateTime Now();
    // Nothing when a field is out of range.
    static std::optional<DateTime> Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                        int millisecond = 0, DateTimeKind kind = DateTimeKind::Local);
    // Milliseconds since 0001-01-01 00:00:00; nothing outside the representable range.
    static std::optional<DateTime> FromMilliseconds(int64_t sinceMin, DateTimeKind kind = DateTimeKind::Local);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const;
    DateTimeKind Kind() const { return kind_; }
    // The same date at 00:00:00.
    DateTime Date() const;
    int64_t MillisecondsSinceMin() const { return ms_; }

    // "MM/dd/yyyy HH:mm:ss", the same on every device.
    std::string ToInvariantString() const;
    // Reads exactly the form ToInvariantString writes; nothing for any other text.
    static std::optional<DateTime> ParseInvariant(std::string_view text);

    // Throws std::out_of_range when the result leaves the calendar.
    DateTime operator+(Span span) const;
    DateTime operator-(Span span) const;
    Span operator-(const DateTime& other) const { return Span(ms_ - other.ms_); }

    // Compares the calendar value only, like two readings of a wall clock.
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ms_ == b.ms_; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ms_ <=> b.ms_; }

    static constexpr int Sunday = 0;
    static constexpr int Monday = 1;

private:
    DateTime(int64_t ms, DateTimeKind kind) : ms_(ms), kind_(kind) {}
    std::chrono::year_month_day Ymd() const;

    int64_t ms_ = 0;
    DateTimeKind kind_ = DateTimeKind::Local;
};
