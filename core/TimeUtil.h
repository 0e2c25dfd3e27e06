// Unix time stamps, calendar-day tests and the count-down texts of the panels. Time comes from
// the running app's clock (engine::Time::Current()), so tests set the time and the zone by
// installing a simulated clock. All times are 64-bit seconds, also where a record keeps 32 bits.
#pragma once

#include <cstdint>
#include <string>

namespace hx {

class TimeUtil {
  public:
    // A local calendar date and time of day.
    struct DateTime {
        int Year = 1970;
        int Month = 1;
        int Day = 1;
        int Hour = 0;
        int Minute = 0;
        int Second = 0;
        friend bool operator==(const DateTime&, const DateTime&) = default;
    };

    // Seconds since the epoch, rounded to the nearest second (halves to even); with false,
    // milliseconds.
    static std::int64_t GetTimeStamp(bool tenBits = true);
    // The Unix time of today's local midnight.
    static std::int64_t GetTodayZero(bool ignored = true);
    // Both times fall on the same local calendar date.
    static bool isOneDay(std::int64_t perTime, std::int64_t nowTime);
    // Both times fall on the same UTC day.
    static bool isUtcOneDay(std::int64_t perTime, std::int64_t nowTime);

    // "59" + localized "min" below an hour, else "2" + localized " hour".
    static std::string GetFormatBySecond(std::int64_t seconds);
    // Total hours (at least two digits), minutes and seconds: "25:01:01".
    static std::string GetTimeFormatH(std::int64_t remainTime);
    // "1d 2h 3m" with localized unit words.
    static std::string GetTimeFormatD(std::int64_t remainTime);
    // Minutes and seconds within the hour: "02:05".
    static std::string GetTimeFormatM(std::int64_t remainTime);
    // The two largest units: "1d 1h", "1h 1m", "1m 1s".
    static std::string GetTimeFormatFixTwo(std::int64_t remainTime);
    // The local date and time of a Unix time.
    static DateTime GetDateTimeByTimestamp(std::int64_t timeStamp);
    // Whole seconds of a millisecond count; 0 when that is not positive.
    static std::int64_t ConvertSecondFromMilliSecond(std::int64_t milliseconds);
};

}  // namespace hx
