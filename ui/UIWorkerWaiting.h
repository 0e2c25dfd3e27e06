// The worker-waiting bars: one timed bar per worker (unloading, standing by), filled over its wait
// time and calling back once when full. Least form: always open (made on first use, kept across
// house loads) and drawing nothing yet; the bars over the workers' heads come with the HUD. A
// bar stops, without calling back, once its worker is gone or being released.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "tasks/WorkTaskType.h"

namespace hx {

class IWorker;

class UIWorkerWaiting : public engine::Component {
  public:
    using EndCallback = std::function<void(bool iLoop, bool iReverseMove)>;
    static constexpr const char* NAME = "UIWorkerWaiting";

    // The panel, made when it is not open; none without a scene.
    static UIWorkerWaiting* Open();
    static UIWorkerWaiting* Find();

    // Starts (or restarts) the worker's bar: after iWaitTime seconds iOnEnd runs once with
    // (iLoop, iReverseMove); a wait of 0 or less calls back at once, inside this call.
    void OnInitPercentByInstanceId(IWorker* iWorker, float iWaitTime, bool iLoop, bool iReverseMove,
                                   EndCallback iOnEnd, WorkTaskType iType);
    // Removes the worker's bar and then runs iOnRemoved (at once, also without a bar).
    void Remove(std::int64_t iInstanceId, const std::function<void()>& iOnRemoved);
    bool HasBar(std::int64_t iInstanceId) const { return _bars.count(iInstanceId) != 0; }
    // The fill of the worker's bar (0..1), -1 without one.
    float Percent(std::int64_t iInstanceId) const;
    // Shows or hides the worker's bar (its owner hides during a cut-scene); false without one.
    bool SetBarVisible(std::int64_t iInstanceId, bool iVisible);
    bool BarVisible(std::int64_t iInstanceId) const;

  protected:
    void Update() override;

  private:
    struct Bar {
        engine::Handle<engine::Component> worker;
        float waitTime = 0.0f;
        float elapsed = 0.0f;
        bool loop = false;
        bool reverse = false;
        EndCallback onEnd;
        WorkTaskType type = WorkTaskType::Unknow;
        bool visible = true;
    };
    std::map<std::int64_t, Bar> _bars;
    static inline engine::Handle<UIWorkerWaiting> s_instance;
};

}  // namespace hx
