#pragma once
#include <cstdint>
#include <string>

#include "game/data/DateTime.h"

// Unix time stamps and duration texts. Local date-times map to stamps through the
// device's time zone; universal ones map directly.
class DateTimeUtil {
public:
    // 1970-01-01 00:00:00 UTC.
    static const DateTime timeStampStartTime;

    // Seconds since the epoch, truncated toward zero.
    static int64_t DateTimeToTimeStamp(const DateTime& dateTime);
    static int64_t DateTimeToLongTimeStamp(const DateTime& dateTime);
    // Local date-times; std::out_of_range outside 0001-9999.
    static DateTime TimeStampToDateTime(int64_t timeStamp);
    static DateTime LongTimeStampToDateTime(int64_t longTimeStamp);

    // " 14 Aug 2023 09:30": the RFC 1123 text without its day name, seconds and zone.
    static std::string ToEnglishDateTimeString(const DateTime& dt);
    // The stamp's local date as MM/dd/yyyy.
    static std::string ToEnglishDateTimeString(int64_t ldt);

    // dd:hh:mm:ss, hh:mm:ss and mm:ss; the leading part is not wrapped, and every part
    // has at least two digits, a negative one with its minus ("-05").
    static std::string secondToTime(int64_t seconds);
    static std::string secondToHHMMSS(int64_t seconds);
    static std::string secondToMMSS(int64_t seconds);
};
