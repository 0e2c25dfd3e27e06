/*
 * Measures the time between successive FrameDelta calls, so a second caller within a frame would
 * shorten the next delta.
 */
#include "engine/time/WallClock.h"

#include <algorithm>

#include "engine/time/SimulatedClock.h"

namespace engine {

WallClock::WallClock() : last_(std::chrono::steady_clock::now()) {}

double WallClock::FrameDelta() {
    auto now = std::chrono::steady_clock::now();
    double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    // The gap since construction is not a frame, so the first call answers 1/30 s.
    if (first_) {
        first_ = false;
        return SimulatedClock::kDefaultFrameDelta;
    }
    // A 2 s pause comes back as 1/3 s.
    return std::clamp(dt, 0.0, kMaxFrameDelta);
}

double WallClock::UnixTime() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int WallClock::UtcOffsetSeconds() const {
    return LocalUtcOffsetSeconds(UnixSeconds());
}

}  // namespace engine
