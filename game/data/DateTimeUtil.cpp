#include "game/data/DateTimeUtil.h"

#include <fmt/format.h>

#include <ctime>
#include <stdexcept>

#include "engine/core/LocalClock.h"

namespace {

constexpr int64_t kEpochSecondsSinceMin = 62'135'596'800;  // 0001-01-01 to 1970-01-01
constexpr int64_t kEpochMsSinceMin = kEpochSecondsSinceMin * 1000;

// The device zone's offset from UTC, in seconds, at a UTC instant.
int64_t LocalOffset(int64_t utcSeconds) { return engine::LocalClock::UtcOffset(static_cast<std::time_t>(utcSeconds)); }

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// Milliseconds since the epoch of the instant a date-time names.
int64_t UtcMilliseconds(const DateTime& dt) {
    const int64_t wall = dt.MillisecondsSinceMin() - kEpochMsSinceMin;
    if (dt.Kind() == DateTimeKind::Utc) return wall;
    // The offset depends on the instant, which depends on the offset: a second look
    // settles it across a daylight-saving change.
    const int64_t guess = wall - LocalOffset(FloorDiv(wall, 1000)) * 1000;
    return wall - LocalOffset(FloorDiv(guess, 1000)) * 1000;
}

DateTime LocalFromUtcMilliseconds(int64_t utcMs) {
    const int64_t wall = utcMs + LocalOffset(FloorDiv(utcMs, 1000)) * 1000;
    if (const std::optional<DateTime> dt = DateTime::FromMilliseconds(wall + kEpochMsSinceMin)) return *dt;
    throw std::out_of_range(fmt::format("time stamp {} ms is outside the calendar", utcMs));
}

// At least two digits, the minus in front of them.
std::string Part(int64_t value) {
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return fmt::format("{}{:02}", value < 0 ? "-" : "", magnitude);
}

constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

const DateTime DateTimeUtil::timeStampStartTime{1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc};

int64_t DateTimeUtil::DateTimeToTimeStamp(const DateTime& dateTime) { return UtcMilliseconds(dateTime) / 1000; }

int64_t DateTimeUtil::DateTimeToLongTimeStamp(const DateTime& dateTime) { return UtcMilliseconds(dateTime); }

DateTime DateTimeUtil::TimeStampToDateTime(int64_t timeStamp) {
    // Checked first so that the conversion to milliseconds cannot overflow.
    if (timeStamp < -kEpochSecondsSinceMin || timeStamp > 253'402'300'799)
        throw std::out_of_range(fmt::format("time stamp {} s is outside the calendar", timeStamp));
    return LocalFromUtcMilliseconds(timeStamp * 1000);
}

DateTime DateTimeUtil::LongTimeStampToDateTime(int64_t longTimeStamp) {
    if (longTimeStamp < -kEpochMsSinceMin || longTimeStamp > 253'402'300'799'999)
        throw std::out_of_range(fmt::format("time stamp {} ms is outside the calendar", longTimeStamp));
    return LocalFromUtcMilliseconds(longTimeStamp);
}

std::string DateTimeUtil::ToEnglishDateTimeString(const DateTime& dt) {
    const std::string rfc1123 = fmt::format("{}, {:02} {} {:04} {:02}:{:02}:{:02} GMT", kDays[dt.DayOfWeek()], dt.Day(),
                                            kMonths[dt.Month() - 1], dt.Year(), dt.Hour(), dt.Minute(), dt.Second());
    // Drops "Mon," in front and ":15 GMT" behind; the blank after the comma stays.
    return rfc1123.substr(4, rfc1123.size() - 4 - 7);
}

std::string DateTimeUtil::ToEnglishDateTimeString(int64_t ldt) {
    const DateTime dt = TimeStampToDateTime(ldt);
    return fmt::format("{:02}/{:02}/{:04}", dt.Month(), dt.Day(), dt.Year());
}

std::string DateTimeUtil::secondToTime(int64_t seconds) {
    const int64_t days = seconds / 86400;
    const int64_t hours = seconds % 86400 / 3600;
    const int64_t minutes = seconds % 86400 % 3600 / 60;
    const int64_t rest = seconds % 86400 % 3600 % 60;
    return Part(days) + ":" + Part(hours) + ":" + Part(minutes) + ":" + Part(rest);
}

std::string DateTimeUtil::secondToHHMMSS(int64_t seconds) {
    return Part(seconds / 3600) + ":" + Part(seconds % 3600 / 60) + ":" + Part(seconds % 3600 % 60);
}

std::string DateTimeUtil::secondToMMSS(int64_t seconds) { return Part(seconds / 60) + ":" + Part(seconds % 60); }
