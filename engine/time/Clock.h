// The source of frame time and calendar time. The frame loop asks it for the next frame's
// delta and tells it when a frame moved on; game code reads Unix time and the local zone
// offset through it, so a test can run days in a second.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
  public:
    virtual ~Clock() = default;

    // Unscaled seconds the next frame covers (simulated: the fixed delta; wall: measured).
    virtual double FrameDelta() = 0;
    // The frame loop moved on by dt seconds (a simulated clock advances its Unix time).
    virtual void Advance(double dt) = 0;
    // Seconds since 1970-01-01 UTC, with fractions.
    virtual double UnixTime() const = 0;
    // Offset of the local time zone from UTC in seconds at the current time (UTC+8 = 28800).
    virtual int UtcOffsetSeconds() const = 0;

    // Whole seconds of UnixTime (see Clock.cpp for the rounding).
    std::int64_t UnixSeconds() const;
};

// The machine's local zone offset at the given Unix second (daylight saving included).
int LocalUtcOffsetSeconds(std::int64_t unixSeconds);

}  // namespace engine
