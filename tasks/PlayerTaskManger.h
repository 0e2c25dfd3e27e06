// The task manager of the player's builder. Its cycle: take a place at the workbench, stand by
// until the player starts a build ("OnPlayerStartWork"), load, set out along the block's way,
// build (the house lays the bricks), return and take the place again. Updated once a frame by
// the house scene; nothing runs without a loaded own house.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/ClassExtension.h"
#include "data/save/WorkStage.h"
#include "engine/base/Object.h"
#include "tasks/TaskBase.h"

namespace hx {

class IWorker;
class Workbench;

class PlayerTaskManger : public ClassExtension {
  public:
    static PlayerTaskManger& Instance();
    static void ResetInstance();

    static constexpr float StandByTime = 99999.0f;

    void Init() {}
    // One frame: adds queued tasks, removes queued task ids, then updates every live task.
    void Update();
    // Sets the builder on its cycle.
    void Assignment();
    // Sends the builder to take its place again.
    void Refresh();
    // Drops every task.
    void Clear();

    bool TakePosition(IWorker* iWorker, bool isInit);
    bool StandByTaskForLoad(IWorker* iWorker, WorkStage iCurStage, int iCurPosIndex,
                            Workbench* iCurWorkShop);
    bool StartLoad(IWorker* iWorker, WorkStage iCurStage, int iCurPosIndex,
                   Workbench* iCurWorkShop);
    bool SetOut(IWorker* iWorker, int iCurPosIndex, Workbench* iCurWorkShop);
    bool Build(IWorker* iWorker, WorkStage iCurStage, int iCurBlockIndex, int iCurStepIndex,
               int iCurBuildCount, int canBuildIndex);
    bool Return(IWorker* iWorker, WorkStage iCurStage, int iCurBlockIndex);
    bool EnterStartWorkShop(IWorker* iWorker, WorkStage iCurStage, int iCurPosIndex);

    void OnTaskStart(IWorker* iWorker, TaskDataBase& iData, int iId);
    void OnTaskCompleted(IWorker* iWorker, TaskDataBase& iData, int iId);

    // The worker's current task, none when it has none.
    TaskBase* CurTask(const IWorker* iWorker) const;
    // Interrupts the worker's current task.
    void InterruptCurTask(IWorker* iWorker);
    TaskBase* Find(int iId) const;
    std::size_t TaskCount() const { return _tasks.size() + _addQueue.size(); }

  private:
    template <class T>
    bool Start(IWorker* iWorker, TaskType iType, TaskDataBase iData);
    void Arrive(IWorker* iWorker, const TaskDataBase& iData);

    std::vector<std::shared_ptr<TaskBase>> _tasks;
    std::vector<std::shared_ptr<TaskBase>> _addQueue;
    std::vector<int> _removeQueue;
    std::map<const void*, std::weak_ptr<TaskBase>> _curTasks;
    int _nextId = 1;

    static std::unique_ptr<PlayerTaskManger> instance_;
};

}  // namespace hx
