// A clock that only moves when the frame loop says so: every frame lasts the fixed delta
// (1/30 s by default) and Unix time advances with the frames. Headless runs and tests use it.
#pragma once

#include "engine/time/Clock.h"

namespace engine {

class SimulatedClock : public Clock {
  public:
    static constexpr double kDefaultFrameDelta = 1.0 / 30.0;

    // Starts at the given Unix time and zone offset.
    SimulatedClock(double startUnixTime, int utcOffsetSeconds,
                   double frameDelta = kDefaultFrameDelta);
    // Starts at the machine's current time and local zone offset.
    SimulatedClock();

    double FrameDelta() override { return frameDelta_; }
    void Advance(double dt) override;
    double UnixTime() const override { return unixTime_; }
    int UtcOffsetSeconds() const override { return utcOffset_; }

    void SetFrameDelta(double dt);
    void SetUnixTime(double unixTime) { unixTime_ = unixTime; }
    void SetUtcOffsetSeconds(int offset) { utcOffset_ = offset; }

  private:
    double unixTime_;
    int utcOffset_;
    double frameDelta_;
};

}  // namespace engine
