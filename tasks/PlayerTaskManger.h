// The task manager of the player's builder. Its cycle: take a place in the builder's workshop
// queue, stand by until the player starts a build ("OnPlayerStartWork"), load, set out along the
// block's route, build (the house lays the bricks), return and move up into the queue again.
// Each arrival in the queue also fires the advertising points and the tutorial condition of how
// far the house is built. Updated once a frame by the house scene; nothing runs without a
// loaded own house.
#pragma once

#include <memory>

#include "tasks/TaskManagerBase.h"

namespace hx {

class IWorker;
class WorkShop;

class PlayerTaskManger : public TaskManagerBase {
  public:
    static PlayerTaskManger& Instance();
    static void ResetInstance();
    PlayerTaskManger();

    static constexpr float StandByTime = 99999.0f;

    using TaskManagerBase::Assignment;
    // The builder is not in the factory's registry of board workers: the factory's builder is
    // offered when it is idle.
    void Assignment(WorkerType iPlayRole) override;
    // Sends the builder to take its place again.
    void Refresh() override;
    // Drops every task and the start handler at once (the house goes away).
    void Clear();

    bool TakePosition(IWorker* iWorker, bool isInit) override;
    bool StandByTaskForLoad(IWorker* iWorker, WorkStage iCurStage, int iCurPosIndex,
                            const std::shared_ptr<WorkShop>& iCurWorkShop);
    bool StartLoad(IWorker* iWorker, WorkStage iCurStage, int iCurPosIndex,
                   const std::shared_ptr<WorkShop>& iCurWorkShop);
    bool SetOut(IWorker* iWorker, int iCurPosIndex, const std::shared_ptr<WorkShop>& iCurWorkShop);
    bool Build(IWorker* iWorker, WorkStage iCurStage, int iCurBlockIndex, int iCurStepIndex,
               int iCurBuildCount, int canBuildIndex);
    bool Return(IWorker* iWorker, WorkStage iCurStage, int iCurBlockIndex);
    bool EnterStartWorkShop(IWorker* iWorker, WorkStage iCurStage, int iCurPosIndex) override;

    // Interrupts the worker's current task.
    void InterruptCurTask(IWorker* iWorker);

    // The advertising point or tutorial condition of an arrival at that build index.
    static void TriggerArrivalPoints(int iCurBlockIndex);

  protected:
    void OnTaskStartImpl(IWorker* iWorker, TaskDataBase* iData, int iId) override;
    void OnTaskCompletedImpl(IWorker* iWorker, TaskDataBase* iData, int iId) override;
    void OnSupersededTaskEnded(IWorker* iWorker, TaskDataBase& iData,
                               const ITask& iCurrent) override;

  private:
    void Arrive(IWorker* iWorker, const TaskDataBase& iData);

    static std::unique_ptr<PlayerTaskManger> instance_;
};

}  // namespace hx
