/*
 * Stores a date-time as milliseconds since 0001-01-01 00:00, with a kind beside it. Make checks
 * calendar fields and builds the count, and both the field constructor and ParseInvariant go
 * through it; the accessors split the count again by division and remainder. FromMilliseconds and
 * the operators keep the count within 0 to kMaxMs.
 */
#include "game/data/DateTime.h"

#include <fmt/format.h>

#include <charconv>
#include <ctime>
#include <stdexcept>

#include "engine/core/LocalClock.h"

namespace {

using namespace std::chrono;

constexpr int64_t kMsPerDay = 86'400'000;

int64_t DaysSinceMin(const year_month_day& ymd) {
    // sys_days counts from 1970-01-01, so this is negative (-719162); subtracting it makes
    // 0001-01-01 day 0 and 0001-01-02 day 1.
    static const int64_t minDays = sys_days{year{1} / January / 1}.time_since_epoch().count();
    return sys_days{ymd}.time_since_epoch().count() - minDays;
}

// 9999-12-31 23:59:59.999, the last representable millisecond.
const int64_t kMaxMs = (DaysSinceMin(year{9999} / December / 31) + 1) * kMsPerDay - 1;

// Reads exactly `width` decimal digits.
bool ReadFixed(std::string_view text, size_t at, size_t width, int& out) {
    if (at + width > text.size()) return false;
    // from_chars alone would accept "-1" or stop early at "1x", so each character is checked
    // first.
    for (size_t i = at; i < at + width; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return std::from_chars(text.data() + at, text.data() + at + width, out).ec == std::errc{};
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind) {
    const std::optional<DateTime> made = Make(year, month, day, hour, minute, second, millisecond, kind);
    if (!made)
        throw std::out_of_range(fmt::format("no such date-time: {}-{}-{} {}:{}:{}.{}", year, month, day, hour, minute,
                                            second, millisecond));
    *this = *made;
}

std::optional<DateTime> DateTime::Make(int y, int mo, int d, int h, int mi, int s, int ms, DateTimeKind kind) {
    if (y < 1 || y > 9999 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59 || ms < 0 || ms > 999)
        return std::nullopt;
    // Checked before the casts below, since a negative number would turn into a large unsigned
    // one.
    if (mo < 1 || mo > 12 || d < 1 || d > 31) return std::nullopt;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Catches days the month lacks, such as 31 April, or 29 February outside a leap year.
    if (!ymd.ok()) return std::nullopt;
    // 01:02:03.004 gives ((1 * 60 + 2) * 60 + 3) * 1000 + 4 = 3723004.
    const int64_t timeOfDay = ((h * 60LL + mi) * 60 + s) * 1000 + ms;
    return DateTime(DaysSinceMin(ymd) * kMsPerDay + timeOfDay, kind);
}

std::optional<DateTime> DateTime::FromMilliseconds(int64_t sinceMin, DateTimeKind kind) {
    if (sinceMin < 0 || sinceMin > kMaxMs) return std::nullopt;
    return DateTime(sinceMin, kind);
}

DateTime DateTime::MaxValue() { return DateTime(kMaxMs, DateTimeKind::Local); }

DateTime DateTime::Now() {
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    engine::LocalClock::ToLocal(t, local);
    // Taken from the same instant as t, as std::tm has no milliseconds. The remainder of a
    // negative count is negative, hence the added 1000 below.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    // std::tm counts years from 1900 and months from 0.
    return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                    static_cast<int>(ms < 0 ? ms + 1000 : ms));
}

year_month_day DateTime::Ymd() const {
    static const sys_days minDay{year{1} / January / 1};
    return year_month_day{minDay + days{ms_ / kMsPerDay}};
}

int DateTime::Year() const { return static_cast<int>(Ymd().year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(Ymd().month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(Ymd().day())); }
// Each accessor removes the larger units by remainder, then divides: 3723004 gives hour 1, minute
// 123004 / 60000 = 2, second 3004 / 1000 = 3 and millisecond 4.
int DateTime::Hour() const { return static_cast<int>(ms_ % kMsPerDay / 3'600'000); }
int DateTime::Minute() const { return static_cast<int>(ms_ % 3'600'000 / 60'000); }
int DateTime::Second() const { return static_cast<int>(ms_ % 60'000 / 1000); }
int DateTime::Millisecond() const { return static_cast<int>(ms_ % 1000); }

// Sunday is 0: day 0 gives 1 for Monday, and day 6 gives 7 % 7 = 0.
int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((ms_ / kMsPerDay + 1) % 7);
}

DateTime DateTime::Date() const { return DateTime(ms_ - ms_ % kMsPerDay, kind_); }

// Milliseconds and kind are not written, so parsing the text back restores whole seconds only.
std::string DateTime::ToInvariantString() const {
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", Month(), Day(), Year(), Hour(), Minute(), Second());
}

// The length is tested first so that the separator positions exist. Fields must be zero-padded:
// "1/2/2024 03:04:05" is refused, and so is a well-formed text naming a day that does not exist.
std::optional<DateTime> DateTime::ParseInvariant(std::string_view text) {
    // MM/dd/yyyy HH:mm:ss
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    int mo, d, y, h, mi, s;
    if (!ReadFixed(text, 0, 2, mo) || !ReadFixed(text, 3, 2, d) || !ReadFixed(text, 6, 4, y) ||
        !ReadFixed(text, 11, 2, h) || !ReadFixed(text, 14, 2, mi) || !ReadFixed(text, 17, 2, s))
        return std::nullopt;
    return Make(y, mo, d, h, mi, s);
}

DateTime DateTime::operator+(Span span) const {
    // With ms_ between 0 and kMaxMs, neither kMaxMs - ms_ nor -ms_ can overflow.
    const int64_t delta = span.count();
    // Checked before adding so that a huge span cannot overflow the count.
    if ((delta > 0 && delta > kMaxMs - ms_) || (delta < 0 && delta < -ms_))
        throw std::out_of_range("date-time arithmetic leaves the calendar");
    return DateTime(ms_ + delta, kind_);
}

DateTime DateTime::operator-(Span span) const {
    // INT64_MIN has no positive counterpart, so negating it would overflow; a span that long
    // leaves the calendar anyway.
    if (span.count() == INT64_MIN) throw std::out_of_range("date-time arithmetic leaves the calendar");
    return *this + Span(-span.count());
}
