// The machine's clocks: frame deltas measured on the monotonic clock (capped, so a stall such
// as a suspended process does not become one huge frame), Unix time and zone from the system.
#pragma once

#include <chrono>

#include "engine/time/Clock.h"

namespace engine {

class WallClock : public Clock {
  public:
    // The longest frame delta handed out; a longer pause counts as this much.
    static constexpr double kMaxFrameDelta = 1.0 / 3.0;

    WallClock();

    double FrameDelta() override;
    void Advance(double) override {}
    double UnixTime() const override;
    int UtcOffsetSeconds() const override;

  private:
    std::chrono::steady_clock::time_point last_;
    bool first_ = true;
};

}  // namespace engine
