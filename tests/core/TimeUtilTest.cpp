/*
 * Checks the time helpers against a simulated clock that stands at 2026-03-14 09:26:53 UTC with an
 * offset of UTC+8. Tests move the clock or its offset, then compare what TimeUtil returns without
 * being handed a clock. Local results follow the offset set last, while the UTC day test ignores
 * it. Unit words are their own keys until a test loads a table.
 */
#include "core/TimeUtil.h"

#include <gtest/gtest.h>

#include "LocalizationFile.h"
#include "core/Localization.h"
#include "engine/time/SimulatedClock.h"
#include "engine/time/Time.h"

namespace hx {
namespace {

// 2026-03-14 09:26:53 UTC.
constexpr double kNow = 1773480413.0;

class TimeUtilTest : public ::testing::Test {
  protected:
    // LocalizedUnitWords loads a translation table, and tests that expect bare keys must not
    // inherit it.
    void TearDown() override { Localization::ResetInstance(); }
    engine::SimulatedClock clock{kNow, 8 * 3600};
    // Built from clock, so clock has to be declared first.
    engine::Time time{clock};
};

TEST_F(TimeUtilTest, TimeStampRoundsHalvesToEven) {
    clock.SetUnixTime(kNow + 0.4);
    EXPECT_EQ(TimeUtil::GetTimeStamp(true), 1773480413);
    clock.SetUnixTime(kNow + 0.6);
    EXPECT_EQ(TimeUtil::GetTimeStamp(true), 1773480414);
    // An exact half goes to the even neighbour: 412.5 drops to 412, but 413.5 rises to 414.
    clock.SetUnixTime(1773480412.5);
    EXPECT_EQ(TimeUtil::GetTimeStamp(true), 1773480412);
    clock.SetUnixTime(1773480413.5);
    EXPECT_EQ(TimeUtil::GetTimeStamp(true), 1773480414);
    EXPECT_EQ(TimeUtil::GetTimeStamp(false), 1773480413500);
}

TEST_F(TimeUtilTest, TimesBeyond32BitsStayExact) {
    // Past the signed 32-bit maximum of 2147483647.
    clock.SetUnixTime(4102444800.0);  // 2100-01-01 UTC
    EXPECT_EQ(TimeUtil::GetTimeStamp(true), 4102444800);
    EXPECT_EQ(TimeUtil::GetDateTimeByTimestamp(4102444800),
              (TimeUtil::DateTime{2100, 1, 1, 8, 0, 0}));
}

TEST_F(TimeUtilTest, TodayZeroIsLocalMidnight) {
    // 09:26 UTC is 17:26 at UTC+8; that day's midnight is 2026-03-13 16:00 UTC.
    EXPECT_EQ(TimeUtil::GetTodayZero(true), 1773417600);
    clock.SetUtcOffsetSeconds(-10 * 3600);  // 23:26 the day before
    EXPECT_EQ(TimeUtil::GetTodayZero(true), 1773396000);
}

TEST_F(TimeUtilTest, SameDayTests) {
    // 15:59:59 and 16:00:00 UTC straddle midnight at UTC+8, but not in UTC.
    const std::int64_t before = 1773417599;
    const std::int64_t after = 1773417600;
    EXPECT_FALSE(TimeUtil::isOneDay(before, after));
    EXPECT_TRUE(TimeUtil::isUtcOneDay(before, after));
    clock.SetUtcOffsetSeconds(0);
    EXPECT_TRUE(TimeUtil::isOneDay(before, after));
    // UTC midnight.
    EXPECT_FALSE(TimeUtil::isUtcOneDay(1773446399, 1773446400));
    // The offset is still 0 here; at UTC+8 the pair would be 07:59:59 and 08:00:00 of one day.
    EXPECT_FALSE(TimeUtil::isOneDay(1773446399, 1773446400));
}

TEST_F(TimeUtilTest, CountDownTexts) {
    // 90061 s is 1 d 1 h 1 m 1 s; the day is folded into the hours, 24 + 1 = 25.
    EXPECT_EQ(TimeUtil::GetTimeFormatH(90061), "25:01:01");
    EXPECT_EQ(TimeUtil::GetTimeFormatH(0), "00:00:00");
    EXPECT_EQ(TimeUtil::GetTimeFormatH(9 * 3600 + 9 * 60 + 9), "09:09:09");
    EXPECT_EQ(TimeUtil::GetTimeFormatH(100 * 3600), "100:00:00");
    EXPECT_EQ(TimeUtil::GetTimeFormatH(-5), "00:00:00");
    // Whole hours are dropped: 3725 s is 1 h 2 m 5 s.
    EXPECT_EQ(TimeUtil::GetTimeFormatM(3725), "02:05");
    EXPECT_EQ(TimeUtil::GetTimeFormatM(86400 + 600), "10:00");
    // The two largest units are kept, and 0 still prints minutes and seconds.
    EXPECT_EQ(TimeUtil::GetTimeFormatFixTwo(90061), "1d 1h");
    EXPECT_EQ(TimeUtil::GetTimeFormatFixTwo(3661), "1h 1m");
    EXPECT_EQ(TimeUtil::GetTimeFormatFixTwo(61), "1m 1s");
    EXPECT_EQ(TimeUtil::GetTimeFormatFixTwo(0), "0m 0s");
}

TEST_F(TimeUtilTest, LocalizedUnitWords) {
    // Without translations the keys themselves are used.
    EXPECT_EQ(TimeUtil::GetFormatBySecond(3599), "59min");
    // The key " hour" starts with a space that its translation lacks, hence "2 hour" but "1小时".
    EXPECT_EQ(TimeUtil::GetFormatBySecond(7200), "2 hour");
    EXPECT_EQ(TimeUtil::GetTimeFormatD(93784), "1d 2h 3m");
    testing::LoadTexts(R"({"min": "分钟", " hour": "小时", "d": "天"})");
    EXPECT_EQ(TimeUtil::GetFormatBySecond(3599), "59分钟");
    EXPECT_EQ(TimeUtil::GetFormatBySecond(3600), "1小时");
    // h and m have no entry in the table, so their keys stay.
    EXPECT_EQ(TimeUtil::GetTimeFormatD(93784), "1天 2h 3m");
}

TEST_F(TimeUtilTest, DateTimeByTimestamp) {
    EXPECT_EQ(TimeUtil::GetDateTimeByTimestamp(1773480413),
              (TimeUtil::DateTime{2026, 3, 14, 17, 26, 53}));
    EXPECT_EQ(TimeUtil::GetDateTimeByTimestamp(0), (TimeUtil::DateTime{1970, 1, 1, 8, 0, 0}));
}

TEST(TimeUtilPlainTest, MillisecondsToSeconds) {
    EXPECT_EQ(TimeUtil::ConvertSecondFromMilliSecond(999), 0);
    // Negative input gives 0, not -5.
    EXPECT_EQ(TimeUtil::ConvertSecondFromMilliSecond(-5000), 0);
    EXPECT_EQ(TimeUtil::ConvertSecondFromMilliSecond(1999), 1);
    EXPECT_EQ(TimeUtil::ConvertSecondFromMilliSecond(4102444800123), 4102444800);
}

}  // namespace
}  // namespace hx
