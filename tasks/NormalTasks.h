// The tasks of the normal workers' cycle that do not walk: the timed wait shown as a bar over the
// worker (unloading at the head of the queue) and the work at a resource station.
#pragma once

#include <memory>

#include "tasks/TaskBase.h"

namespace hx {

class WaitTaskData : public TaskDataBase {
  public:
    float WaitTime = 0.0f;
};

// Waits WaitTime seconds with the worker-waiting bar; a wait of 0 ends inside Execute.
class WaitTask : public TaskBase<WaitTask, WaitTaskData> {
  public:
    void OnWorkWaitingEnd(bool iLoop, bool iReverseMove);

  protected:
    void ExecuteContent() override;
};

class WorkTaskData : public TaskDataBase {};

// Hands the station to the worker and ends when the worker reports the work done; the worker's
// stand point at the station is released at the end and on an interruption.
class WorkTask : public TaskBase<WorkTask, WorkTaskData> {
  public:
    void OnWorkWaitingEnd(bool iLoop, bool iReverseMove);
    void Interrupt() override;

  protected:
    void ExecuteContent() override;
};

// Releases the worker's stand point at the station the task data names (nothing without one).
void LeaveStationOf(const TaskDataBase* iData, IWorker* iWorker);

}  // namespace hx
