// The builder's non-walking tasks and the walking tasks' data: standing by, loading, building,
// and the set-out, return and move-up walks (walked by MoveTask). Each ends through the task
// base's one-shot completion.
#pragma once

#include <memory>

#include "core/WaitTimeManager.h"
#include "tasks/MoveTask.h"
#include "tasks/TaskBase.h"

namespace hx {

class SetOutTaskData : public MoveTaskDataBase {
  public:
    int BlockIndex = 0;
    int StepIndex = 0;
    int BuildCount = 0;
};

class ReturnTaskData : public MoveTaskDataBase {
  public:
    int BlockIndex = 0;
};

class EnterWorkShopTaskData : public MoveTaskDataBase {};

using SetOutTask = MoveTask<SetOutTaskData>;
using ReturnTask = MoveTask<ReturnTaskData>;
using EnterWorkShopTask = MoveTask<EnterWorkShopTaskData>;

class StandByTaskData : public TaskDataBase {
  public:
    float StandByTime = 99999.0f;
};

// Stands the worker by for StandByTime seconds (or until interrupted, which ends it as a normal
// end: the stand-by was waiting to be released).
class StandByTask : public TaskBase<StandByTask, StandByTaskData> {
  public:
    void Interrupt() override {
        if (IWorker* worker = Worker()) {
            worker->StopState();
        }
        OnCompleted(Worker(), Data.get(), ID());
    }

  protected:
    void ExecuteContent() override {
        if (IWorker* worker = Worker()) {
            worker->SetWait();
        }
    }
    void UpdateContent() override;

  private:
    float _elapsed = 0.0f;
};

class PlayerSetOutTaskData : public TaskDataBase {
  public:
    float WaitTime = 0.0f;
};

// The builder's load: hands hidden, a short lift, then the step's goods (or shovel or bottle)
// in hand; the task ends 4 seconds after it started. The workbench board is checked at once.
class PlayerSetOutTask : public TaskBase<PlayerSetOutTask, PlayerSetOutTaskData> {
  public:
    void OnExcuteEnd();
    void OnWorkWaitingEnd(bool iLoop, bool iReverseMove);

  protected:
    void ExecuteContent() override;
};

class BuildTaskData : public TaskDataBase {
  public:
    float WaitTime = 0.0f;
    int BlockIndex = 0;
    int StepIndex = 0;
    int BuildCount = 0;
};

// Hands the build to the worker and ends when the worker reports the bricks laid.
class BuildTask : public TaskBase<BuildTask, BuildTaskData> {
  protected:
    void ExecuteContent() override;
};

}  // namespace hx
