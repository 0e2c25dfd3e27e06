// Frame time as game code sees it: scaled and unscaled deltas, the time scale, time since start
// and the frame counter, plus calendar time through the clock. The frame loop calls BeginFrame
// once at the start of every frame; everything else only reads.
#pragma once

#include <cstdint>

#include "engine/time/Clock.h"

namespace engine {

class Time {
  public:
    explicit Time(Clock& clock);
    ~Time();
    Time(const Time&) = delete;
    Time& operator=(const Time&) = delete;

    // Starts a new frame that covers `unscaledDelta` seconds of real (or simulated) time.
    void BeginFrame(double unscaledDelta);

    float DeltaTime() const { return static_cast<float>(delta_); }
    float UnscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    double DeltaTimeAsDouble() const { return delta_; }
    double UnscaledDeltaTimeAsDouble() const { return unscaledDelta_; }
    // Scaled seconds since start (sum of the scaled deltas, kept in double).
    double TimeSinceStart() const { return time_; }
    // Unscaled seconds since start; also the "real time since start-up".
    double UnscaledTimeSinceStart() const { return unscaledTime_; }

    float TimeScale() const { return scale_; }
    // 0 freezes scaled time; negative values are refused (kept at the old scale).
    void SetTimeScale(float scale);

    // Frames begun so far; the first frame is frame 1, before it the count is 0.
    std::int64_t FrameCount() const { return frame_; }

    Clock& GetClock() const { return *clock_; }
    double UnixTime() const { return clock_->UnixTime(); }
    std::int64_t UnixSeconds() const { return clock_->UnixSeconds(); }
    int UtcOffsetSeconds() const { return clock_->UtcOffsetSeconds(); }

    // The Time of the running app (the most recently constructed live one). When none lives, a
    // fallback over the wall clock answers, so reads never fail.
    static Time& Current();

  private:
    Clock* clock_;
    double delta_ = 0;
    double unscaledDelta_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    float scale_ = 1;
    std::int64_t frame_ = 0;
};

}  // namespace engine
