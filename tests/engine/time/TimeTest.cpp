/*
 * Checks the frame clock in both of its roles: adding up frame deltas with and without the time
 * scale, and passing on Unix time and UTC offset from the clock it was built on. Simulated clocks
 * make those figures exact, while the wall clock is compared with the system's own answers. The
 * last test changes the TZ variable of the whole process and puts it back before it ends.
 */
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/time/SimulatedClock.h"
#include "engine/time/WallClock.h"

using namespace engine;

TEST(Time, FramesAccumulateScaledAndUnscaledTime) {
    SimulatedClock clock(1'700'000'000.0, 3600);
    Time time(clock);
    EXPECT_EQ(time.FrameCount(), 0);
    for (int i = 0; i < 30; ++i) {
        time.BeginFrame(1.0 / 30.0);
    }
    // Thirty additions of 1/30 need not give exactly 1.0 in binary, hence the tolerance.
    EXPECT_NEAR(time.TimeSinceStart(), 1.0, 1e-12);
    time.SetTimeScale(0.5f);
    time.BeginFrame(0.1);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.1f);
    time.SetTimeScale(0);
    time.BeginFrame(0.1);
    EXPECT_EQ(time.DeltaTime(), 0.0f);
    // 1.0 s from the first thirty frames, 0.05 from the half speed frame and nothing from the
    // frozen one. Unscaled, the last two count in full: 1.0 + 0.1 + 0.1 = 1.2.
    EXPECT_NEAR(time.TimeSinceStart(), 1.05, 1e-9);
    EXPECT_NEAR(time.UnscaledTimeSinceStart(), 1.2, 1e-9);
    EXPECT_EQ(time.FrameCount(), 32);
}

TEST(Time, RefusesBadScalesAndDeltas) {
    LogCapture log;
    SimulatedClock clock(0, 0);
    Time time(clock);
    time.SetTimeScale(-1);
    time.SetTimeScale(std::numeric_limits<float>::quiet_NaN());
    // NaN compares false with everything, so a plain "less than zero" check would let it in.
    EXPECT_EQ(time.TimeScale(), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "SetTimeScale"), 2);
    time.BeginFrame(-5);
    time.BeginFrame(std::numeric_limits<double>::infinity());
    EXPECT_EQ(time.TimeSinceStart(), 0.0);
    // A refused delta adds no time, but its frame is still counted.
    EXPECT_EQ(time.FrameCount(), 2);
}

TEST(Time, SimulatedClockAdvancesUnixTimeWithFrames) {
    SimulatedClock clock(1'700'000'000.5, 28800);
    EXPECT_EQ(clock.FrameDelta(), SimulatedClock::kDefaultFrameDelta);
    for (int i = 0; i < 60; ++i) {
        clock.Advance(clock.FrameDelta());
    }
    EXPECT_EQ(clock.UnixSeconds(), 1'700'000'002);
    EXPECT_EQ(clock.UtcOffsetSeconds(), 28800);
    Time time(clock);
    // This Time has begun no frames, so the two seconds can only come from the clock behind it.
    EXPECT_EQ(time.UnixSeconds(), 1'700'000'002);
    EXPECT_EQ(time.UtcOffsetSeconds(), 28800);
}

TEST(Time, CurrentIsTheLatestLiveInstance) {
    SimulatedClock a(100, 0);
    SimulatedClock b(200, 0);
    Time* outer = nullptr;
    {
        Time ta(a);
        outer = &ta;
        {
            Time tb(b);
            EXPECT_EQ(&Time::Current(), &tb);
        }
        EXPECT_EQ(&Time::Current(), outer);
    }
    // The object is gone by now: `outer` may be compared as an address but not dereferenced.
    EXPECT_NE(&Time::Current(), outer);  // the fallback answers
}

TEST(Time, WallClockMatchesTheSystem) {
    WallClock clock;
    std::time_t now = std::time(nullptr);
    EXPECT_NEAR(static_cast<double>(clock.UnixSeconds()), static_cast<double>(now), 2.0);
    EXPECT_EQ(clock.FrameDelta(), SimulatedClock::kDefaultFrameDelta);
    double d = clock.FrameDelta();
    EXPECT_GE(d, 0.0);
    EXPECT_LE(d, WallClock::kMaxFrameDelta);
    std::tm local{};
    localtime_r(&now, &local);
    EXPECT_EQ(clock.UtcOffsetSeconds(), static_cast<int>(local.tm_gmtoff));
}

TEST(Time, LocalOffsetFollowsTheZone) {
    const char* old = std::getenv("TZ");
    // setenv may invalidate what getenv returned, so the text is copied first; later `old` is only
    // tested for null.
    std::string saved = old != nullptr ? old : "";
    setenv("TZ", "CST-8", 1);  // POSIX form: needs no zone files
    tzset();
    // POSIX offsets count westwards, so "CST-8" lies eight hours east of UTC: +28800 s.
    EXPECT_EQ(LocalUtcOffsetSeconds(1'700'000'000), 8 * 3600);
    setenv("TZ", "UTC0", 1);
    tzset();
    EXPECT_EQ(LocalUtcOffsetSeconds(1'700'000'000), 0);
    if (old != nullptr) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}
