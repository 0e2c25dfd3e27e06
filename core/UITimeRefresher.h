// Calls OnTimeRefresh every Interval seconds of game time (60 when it is 0 or less), the first
// time StartDelay + Interval seconds after it starts. Pause and Resume keep the time counted so
// far; Stop ends the refreshes for good.
#pragma once

#include "engine/scene/Component.h"

namespace hx {

class UITimeRefresher : public engine::Component {
  public:
    static constexpr float kDefaultInterval = 60.0f;

    float Interval = kDefaultInterval;
    float StartDelay = 0.0f;
    bool IsStoped = false;
    bool IsPaused = false;
    float DurationTime = 0.0f;

    void Stop() { IsStoped = true; }
    void Pause() { IsPaused = true; }
    void Resume() { IsPaused = false; }
    bool Delayed() const { return _delayed; }

    virtual bool IsTimeCounterOver(float iInterval) { return iInterval <= DurationTime; }
    virtual void OnTimeRefresh(float iInterval, float iElapsed) = 0;

    // One frame of the refresher (Update calls it).
    void Tick(float iFrameTime);

    template <class V>
    void Reflect(V& v) {
        v.Field("Interval", Interval);
        v.Field("StartDelay", StartDelay);
    }

  protected:
    void Update() override;

    bool _delayed = false;
};

}  // namespace hx
