// The task manager of the player's builder. Its cycle: take a place in the builder's workshop
// queue, stand by until the player starts a build ("OnPlayerStartWork"), load, set out along the
// block's route, build (the house lays the bricks), return and move up into the queue again.
// Updated once a frame by the house scene; nothing runs without a loaded own house.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/ClassExtension.h"
#include "data/save/WorkStage.h"
#include "tasks/ITaskManager.h"
#include "tasks/MoveTask.h"
#include "tasks/WorkTasks.h"

namespace hx {

class IWorker;
class WorkShop;

class PlayerTaskManger : public ClassExtension, public ITaskManager {
  public:
    static PlayerTaskManger& Instance();
    static void ResetInstance();

    static constexpr float StandByTime = 99999.0f;

    void Init() {}
    // One frame: files queued tasks, drops queued ids, then updates every filed task.
    void Update();
    // Sets the builder on its cycle.
    void Assignment();
    // Sends the builder to take its place again.
    void Refresh();
    // Drops every task.
    void Clear();

    bool TakePosition(IWorker* iWorker, bool isInit);
    bool StandByTaskForLoad(IWorker* iWorker, WorkStage iCurStage, int iCurPosIndex,
                            const std::shared_ptr<WorkShop>& iCurWorkShop);
    bool StartLoad(IWorker* iWorker, WorkStage iCurStage, int iCurPosIndex,
                   const std::shared_ptr<WorkShop>& iCurWorkShop);
    bool SetOut(IWorker* iWorker, int iCurPosIndex, const std::shared_ptr<WorkShop>& iCurWorkShop);
    bool Build(IWorker* iWorker, WorkStage iCurStage, int iCurBlockIndex, int iCurStepIndex,
               int iCurBuildCount, int canBuildIndex);
    bool Return(IWorker* iWorker, WorkStage iCurStage, int iCurBlockIndex);
    bool EnterStartWorkShop(IWorker* iWorker, WorkStage iCurStage, int iCurPosIndex);

    // ITaskManager.
    void AddTask(std::shared_ptr<ITask> iTask) override;
    void RemoveTask(int iTaskId) override;
    void RemoveAllTasks() override;
    void OnTaskStart(IWorker* iWorker, TaskDataBase* iData, int iTaskId) override;
    void OnTaskCompleted(IWorker* iWorker, TaskDataBase* iData, int iId) override;
    void OnEachMoveReachedWhenEnterWorkShop(IWorker* iWorker, TaskDataBase* iData,
                                            int iId) override;

    // Interrupts the worker's current task.
    void InterruptCurTask(IWorker* iWorker);
    std::shared_ptr<ITask> Find(int iId) const;
    std::size_t TaskCount() const { return _tasks.size() + _addQueue.size(); }

  private:
    // Files the task, makes it the worker's current task and executes it.
    template <class T, class D>
    bool Start(IWorker* iWorker, std::shared_ptr<D> iData, const char* iFailure);
    void Arrive(IWorker* iWorker, const TaskDataBase& iData);

    std::vector<std::pair<int, std::shared_ptr<ITask>>> _tasks;
    std::vector<std::shared_ptr<ITask>> _addQueue;
    std::vector<int> _removeQueue;

    static std::unique_ptr<PlayerTaskManger> instance_;
};

}  // namespace hx
