/*
 * Counts frame time in two phases that share DurationTime: first the start delay, then the
 * interval, with a refresh and a reset each time the interval is reached.
 */
#include "core/UITimeRefresher.h"

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace hx {

void UITimeRefresher::Update() {
    Tick(GetScene()->GetTime().DeltaTime());
}

void UITimeRefresher::Tick(float iFrameTime) {
    if (!_delayed) {
        if (StartDelay <= 0.0f) {
            _delayed = true;
            return;
        }
        DurationTime += iFrameTime;
        if (DurationTime >= StartDelay) {
            _delayed = true;
            DurationTime = 0.0f;
        }
        return;
    }
    // The start delay above runs on even while stopped or paused; only the interval count halts
    // here.
    if (IsStoped || IsPaused) {
        return;
    }
    DurationTime += iFrameTime;
    // A negative interval would refresh every frame; it counts as unset like 0.
    const float interval = Interval > 0.0f ? Interval : kDefaultInterval;
    if (IsTimeCounterOver(interval)) {
        OnTimeRefresh(interval, DurationTime);
        DurationTime = 0.0f;
    }
}

}  // namespace hx
