/*
 * Holds Unix time as a plain number that changes only through Advance or SetUnixTime, so a run's
 * time does not depend on the machine's speed.
 */
#include "engine/time/SimulatedClock.h"

#include <chrono>

#include "engine/base/Log.h"

namespace engine {
namespace {
double WallUnixTime() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

SimulatedClock::SimulatedClock(double startUnixTime, int utcOffsetSeconds, double frameDelta)
    : unixTime_(startUnixTime), utcOffset_(utcOffsetSeconds), frameDelta_(kDefaultFrameDelta) {
    // The default is already in place, so a refused delta of 0 leaves a usable 1/30.
    SetFrameDelta(frameDelta);
}

SimulatedClock::SimulatedClock()
    : SimulatedClock(WallUnixTime(),
                     LocalUtcOffsetSeconds(static_cast<std::int64_t>(WallUnixTime()))) {}

void SimulatedClock::Advance(double dt) {
    if (dt > 0) {
        unixTime_ += dt;
    }
}

void SimulatedClock::SetFrameDelta(double dt) {
    // Written as a negation so that NaN is refused too.
    if (!(dt > 0)) {
        Log::Warning("[SimulatedClock] frame delta must be positive; keeping " +
                     std::to_string(frameDelta_));
        return;
    }
    frameDelta_ = dt;
}

}  // namespace engine
