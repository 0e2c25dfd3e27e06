/*
 * Turns each frame's raw delta into scaled and unscaled totals, and keeps a registry of live
 * instances that Current answers from. Destroying the newest instance makes the one before it
 * current again.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/time/WallClock.h"

namespace engine {
namespace {
// Live instances in construction order; the last one is current.
std::vector<Time*>& LiveTimes() {
    static std::vector<Time*> live;
    return live;
}
}  // namespace

Time::Time(Clock& clock) : clock_(&clock) {
    LiveTimes().push_back(this);
}

Time::~Time() {
    auto& live = LiveTimes();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void Time::BeginFrame(double unscaledDelta) {
    // A NaN or infinity would stay in both running sums for good, so bad deltas become 0; the
    // frame still counts.
    if (!(unscaledDelta >= 0) || !std::isfinite(unscaledDelta)) {
        unscaledDelta = 0;
    }
    ++frame_;
    unscaledDelta_ = unscaledDelta;
    delta_ = unscaledDelta * static_cast<double>(scale_);
    unscaledTime_ += unscaledDelta_;
    time_ += delta_;
}

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0) || !std::isfinite(scale)) {
        Log::Warning("[Time] SetTimeScale: refused scale " + std::to_string(scale));
        return;
    }
    scale_ = scale;
}

Time& Time::Current() {
    auto& live = LiveTimes();
    if (!live.empty()) {
        return *live.back();
    }
    static WallClock fallbackClock;
    // The constructor registers this fallback too. It points at fallbackClock, which is declared
    // first and so outlives it.
    static Time fallback(fallbackClock);
    return fallback;
}

}  // namespace engine
