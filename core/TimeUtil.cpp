/*
 * Turns the running clock's Unix seconds into local dates, day comparisons and count-down texts.
 * Local results add the zone offset valid at that moment and then count whole days with FloorDiv.
 * The text functions take a remaining time in seconds and split it by division and remainder.
 */
#include "core/TimeUtil.h"

#include <chrono>
#include <cmath>

#include "core/Format.h"
#include "core/Localization.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

namespace hx {
namespace {

constexpr std::int64_t kDay = 86400;

// Rounds down where C++ division rounds toward zero, so times before 1970 fall on the right day.
// For -1 and 86400, plain division gives 0 and this gives -1, which leaves second 86399 of the day
// before the epoch.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

const engine::Clock& CurrentClock() {
    return engine::Time::Current().GetClock();
}

// The zone offset at the given time: the machine's rules for the wall clock (daylight saving
// included), the clock's own fixed offset for a simulated one.
std::int64_t OffsetAt(std::int64_t unixSeconds) {
    const engine::Clock& clock = CurrentClock();
    if (dynamic_cast<const engine::WallClock*>(&clock) != nullptr) {
        return engine::LocalUtcOffsetSeconds(unixSeconds);
    }
    return clock.UtcOffsetSeconds();
}

// Expects seconds already shifted to local time. The floored day count keeps rest within 0 to
// 86399, so hour, minute and second are never negative.
TimeUtil::DateTime FromLocalSeconds(std::int64_t local) {
    using namespace std::chrono;
    const std::int64_t days = FloorDiv(local, kDay);
    const std::int64_t rest = local - days * kDay;
    const year_month_day ymd{sys_days{std::chrono::days{days}}};
    TimeUtil::DateTime dt;
    dt.Year = static_cast<int>(ymd.year());
    dt.Month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    dt.Day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    dt.Hour = static_cast<int>(rest / 3600);
    dt.Minute = static_cast<int>(rest % 3600 / 60);
    dt.Second = static_cast<int>(rest % 60);
    return dt;
}

std::string Two(std::int64_t v) {
    std::string text = std::to_string(v);
    if (v < 10) {
        text.insert(text.begin(), '0');
    }
    return text;
}

std::string Word(std::string_view key) {
    return Localization::Instance().Get(key);
}

}  // namespace

std::int64_t TimeUtil::GetTimeStamp(bool tenBits) {
    const double now = CurrentClock().UnixTime();
    if (tenBits) {
        return static_cast<std::int64_t>(std::nearbyint(now));
    }
    // Scaled before rounding, so the fraction of the second survives: 1.234 gives 1234.
    return static_cast<std::int64_t>(std::nearbyint(now * 1000.0));
}

std::int64_t TimeUtil::GetTodayZero(bool) {
    const std::int64_t now = CurrentClock().UnixSeconds();
    // With an offset of 28800 and now at 100000, local time is 128800, its midnight is 86400, and
    // the Unix result is 57600.
    const std::int64_t localMidnight = FloorDiv(now + OffsetAt(now), kDay) * kDay;
    // The offset of midnight itself may differ from now's (daylight saving).
    const std::int64_t guess = localMidnight - OffsetAt(now);
    return localMidnight - OffsetAt(guess);
}

bool TimeUtil::isOneDay(std::int64_t perTime, std::int64_t nowTime) {
    // Each time uses its own offset, since daylight saving may change between the two.
    return FloorDiv(perTime + OffsetAt(perTime), kDay) ==
           FloorDiv(nowTime + OffsetAt(nowTime), kDay);
}

bool TimeUtil::isUtcOneDay(std::int64_t perTime, std::int64_t nowTime) {
    return FloorDiv(perTime, kDay) == FloorDiv(nowTime, kDay);
}

// Rounds down to one unit: 3599 gives 59 minutes and 7199 gives 1 hour.
std::string TimeUtil::GetFormatBySecond(std::int64_t seconds) {
    if (seconds < 3600) {
        return std::to_string(seconds / 60) + Word("min");
    }
    return std::to_string(seconds / 3600) + Word(" hour");
}

std::string TimeUtil::GetTimeFormatH(std::int64_t remainTime) {
    // A time that has run out shows as zero rather than as negative pieces.
    const std::int64_t t = remainTime < 0 ? 0 : remainTime;
    // Hours are not wrapped at a day, so 90061 gives "25:01:01".
    return Two(t / 3600) + ":" + Two(t % 3600 / 60) + ":" + Two(t % 60);
}

// Seconds are dropped and the unit words are localized: 93784 gives 1 day, 2 hours and 3 minutes.
std::string TimeUtil::GetTimeFormatD(std::int64_t remainTime) {
    const std::int64_t days = remainTime / kDay;
    const std::int64_t hours = remainTime % kDay / 3600;
    const std::int64_t minutes = remainTime % 3600 / 60;
    auto number = [](std::int64_t v) { return v < 0 ? std::string() : std::to_string(v); };
    return number(days) + Word("d") + " " + number(hours) + Word("h") + " " + number(minutes) +
           Word("m");
}

std::string TimeUtil::GetTimeFormatM(std::int64_t remainTime) {
    // Whole hours are discarded, not carried into the minutes: 3725 leaves 125, shown as "02:05".
    const std::int64_t t = remainTime < 0 ? 0 : remainTime % kDay % 3600;
    return Two(t / 60) + ":" + Two(t % 60);
}

std::string TimeUtil::GetTimeFormatFixTwo(std::int64_t remainTime) {
    const std::int64_t t = remainTime < 0 ? 0 : remainTime;
    const std::int64_t days = t / kDay;
    const std::int64_t hours = t % kDay / 3600;
    const std::int64_t minutes = t % 3600 / 60;
    const std::int64_t seconds = t % 60;
    // The first unit that is at least 1 picks the pair, and smaller units are cut off: 90061 gives
    // "1d 1h", 45 gives "0m 45s". The unit letters are fixed, unlike in GetTimeFormatD.
    if (days >= 1) {
        return Format("{0}{1} {2}{3}", days, "d", hours, "h");
    }
    if (hours >= 1) {
        return Format("{0}{1} {2}{3}", hours, "h", minutes, "m");
    }
    return Format("{0}{1} {2}{3}", minutes, "m", seconds, "s");
}

TimeUtil::DateTime TimeUtil::GetDateTimeByTimestamp(std::int64_t timeStamp) {
    return FromLocalSeconds(timeStamp + OffsetAt(timeStamp));
}

std::int64_t TimeUtil::ConvertSecondFromMilliSecond(std::int64_t milliseconds) {
    // Fractions are dropped, so 1999 gives 1 and 999 gives 0.
    const std::int64_t s = milliseconds / 1000;
    return s <= 0 ? 0 : s;
}

}  // namespace hx
