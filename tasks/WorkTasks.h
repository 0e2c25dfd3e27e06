// The builder's non-walking tasks and the walking tasks' data: standing by, loading, building,
// and the set-out, return and move-up walks (walked by MoveTask). Each ends through the task
// base's one-shot completion.
#pragma once

#include <cstdint>
#include <memory>

#include "core/EventArg.h"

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

class EnterWorkShopTaskData : public MoveTaskDataBase {
  public:
    // Nothing left to walk up the queue is an ordinary state (see MoveTask::ExecuteContent).
    static constexpr bool kEmptyWayIsOrdinary = true;
};

using SetOutTask = MoveTask<SetOutTaskData>;
using ReturnTask = MoveTask<ReturnTaskData>;
using EnterWorkShopTask = MoveTask<EnterWorkShopTaskData>;

class StandByTaskData : public TaskDataBase {
  public:
    float StandByTime = 99999.0f;
};

// Parks the worker with a waiting bubble until material arrives or room frees up (the stock
// changed: "OnRefreshResourceNum"), the house's work stage changes ("OnWorldWorkStageChanged")
// or the bubble runs out. The bus registrations live from Execute until the task ends, is
// interrupted or released.
class StandByTask : public TaskBase<StandByTask, StandByTaskData> {
  public:
    ~StandByTask() override;

    bool Init(IWorker* iWorker, std::shared_ptr<StandByTaskData> iData, Callback iOnCompleted,
              Callback iOnStart) override;
    // Removes the bubble; the task then completes (its callback sees it not yet interrupted)
    // and is marked interrupted.
    void Interrupt() override;
    void Release() override;

    void OnRefreshResource();
    void OnStageChanged(const EventArgs& iArgs);
    void OnWorkWaitingEnd(bool iLoop, bool iReverseMove);
    // Turns the worker's body to the main camera, at the body's own height.
    static void FaceToCamera(IWorker* iWorker);

    std::int64_t WorkerInstanceId() const { return _workerInstanceID; }

  protected:
    void ExecuteContent() override;

  private:
    void RemoveListeners();
    void CompleteThenInterrupt();

    std::int64_t _workerInstanceID = -1;
    bool _listening = false;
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
