// Runs an action once after a delay in seconds of scaled game time, for code that is not a
// scene component. The waits run as routines of a runner component on the object
// "#WaitTimeManager#", created on first use and kept across scene reloads. The action runs in
// the routine phase of the first frame at or after the delay, never inside WaitTime itself.
#pragma once

#include "core/Callback.h"
#include "core/TaskBehaviour.h"
#include "engine/base/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace hx {

class WaitTimeManager {
  public:
    using WaitHandle = engine::RoutineId;

    // Starts a wait; the handle is empty when no scene exists to run it (an error line).
    static WaitHandle WaitTime(float seconds, Callback action);
    // Stops a pending wait so its action never runs; nothing for an empty handle, a wait that
    // already ran or was cancelled, or when the runner is gone.
    static void CancelWait(WaitHandle handle);

    // The same wait as a routine for a component to start on itself (StartRoutine), so that it
    // ends with that component: the action runs only while its owner lives.
    static engine::Routine Delay(float seconds, Callback action);

    // The runner component, or nullptr before first use / after its scene went away.
    static TaskBehaviour* Runner() { return runner_.Get(); }

  private:
    static TaskBehaviour* EnsureRunner();
    static inline engine::Handle<TaskBehaviour> runner_;
};

}  // namespace hx
