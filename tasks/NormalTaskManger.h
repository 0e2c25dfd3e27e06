// The task manager of the normal workers: set out to a resource station, work there, return to
// the workshop queue, move up one free position at a time, unload at the head and set out again.
// Each step is one task; the completion of a task decides the next step.
#pragma once

#include <memory>
#include <vector>

#include "tasks/NormalTasks.h"
#include "tasks/TaskManagerBase.h"

namespace hx {

class ResourceStationInfo;

class NormalTaskManger : public TaskManagerBase {
  public:
    static NormalTaskManger& Instance();
    static void ResetInstance();
    NormalTaskManger();

    using TaskManagerBase::Assignment;
    void Assignment(WorkerType iPlayRole) override;
    bool TakePosition(IWorker* iWorker, bool isInit) override;
    bool SetOut(IWorker* iWorker, WorkStage iCurStage, int iDestPosIndex,
                const std::shared_ptr<WorkShop>& iWorkShop);
    bool StartWork(IWorker* iWorker, WorkStage iCurStage,
                   const std::shared_ptr<ResourceStationInfo>& iStation);
    bool Return(IWorker* iWorker, WorkStage iCurStage);
    bool EnterStartWorkShop(IWorker* iWorker, WorkStage iCurStage, int iCurPosIndex) override;
    bool StartUnLoad(IWorker* iWorker, WorkStage iCurStage, int iCurPosIndex,
                     const std::shared_ptr<WorkShop>& iCurWorkShop);

    // A station was placed or a stand point freed: the workers that found no station are
    // offered one again at the next update.
    void OnStationAvailable() { _stationAvailable = true; }
    std::size_t WaitingForStationCount() const { return _waitingForStation.size(); }
    // Per frame: re-offers the workers waiting for a station when one became available, then
    // the base update.
    void Tick();

  protected:
    void OnTaskStartImpl(IWorker* iWorker, TaskDataBase* iData, int iId) override;
    void OnTaskCompletedImpl(IWorker* iWorker, TaskDataBase* iData, int iId) override;
    void OnEachMoveReachedImpl(IWorker* iWorker, TaskDataBase* iData, int iId) override;

  private:
    void WorkShopDecision(IWorker* iWorker, const TaskDataBase& iData, bool iAfterTakePosition);

    std::vector<engine::Handle<engine::Component>> _waitingForStation;
    bool _stationAvailable = false;
    static std::unique_ptr<NormalTaskManger> instance_;
};

}  // namespace hx
