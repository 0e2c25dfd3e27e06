// One task of a worker, as its owner, its worker and a chain of tasks see it. Tasks are shared:
// owners, chains and the callbacks a task starts hold it; a chain's backward link is weak.
#pragma once

#include <memory>

#include "tasks/WorkTaskType.h"

namespace hx {

class IWorker;
class TaskDataBase;
class WorkShop;

class ITask : public std::enable_shared_from_this<ITask> {
  public:
    virtual ~ITask() = default;

    virtual std::shared_ptr<ITask> PreTask() const = 0;
    virtual void PreTask(const std::shared_ptr<ITask>& iTask) = 0;
    virtual std::shared_ptr<ITask> NextTask() const = 0;
    virtual void NextTask(const std::shared_ptr<ITask>& iTask) = 0;
    // The worker running the task; none once its scene object is gone.
    virtual IWorker* Worker() const = 0;
    virtual bool Interrupted() const = 0;
    virtual bool Stoped() const = 0;
    virtual bool Paused() const = 0;
    // Given on first read from the run's shared counter, then fixed.
    virtual int ID() = 0;
    virtual WorkTaskType Type() const = 0;
    virtual int LastPosIndex() const = 0;
    virtual int PosIndex() const = 0;
    virtual bool IsMaxPosIndex(int iPosIndex) = 0;
    virtual void UpdatePosIndex(int iLastPosIndex, int iDestPosIndex) = 0;
    virtual std::shared_ptr<hx::WorkShop> WorkShop() const = 0;
    // The task's data record (none after its data was replaced by none).
    virtual TaskDataBase* TaskData() const = 0;
    virtual void Execute() = 0;
    virtual void Interrupt() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Update() = 0;
    virtual void Release() = 0;
};

// The next id of the run's one task counter (the first is 1).
int NextTaskId();
// Starts the counter again (a new game run, and tests).
void ResetTaskIds();

}  // namespace hx
