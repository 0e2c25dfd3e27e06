// The common base of the task managers: the live tasks of the workers of one role, filed and
// removed at the start of each update through two queues (so the table never changes while it is
// walked), the pick of idle workers, moving the next worker up a workshop queue, removing a
// released worker's tasks, and the two walking tasks both managers build.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/ClassExtension.h"
#include "data/save/WorkStage.h"
#include "data/save/WorkerType.h"
#include "tasks/ITaskManager.h"
#include "tasks/TaskBase.h"
#include "tasks/WorkTasks.h"

namespace hx {

enum class TaskMode : int { Single = 0, Multiply = 1 };

class TaskManagerBase : public ClassExtension, public ITaskManager {
  public:
    TaskManagerBase() = default;
    ~TaskManagerBase() override = default;

    WorkerType PlayRole = WorkerType::Unkown;
    TaskMode Mode = TaskMode::Single;
    std::map<int, std::shared_ptr<ITask>> Tasks;

    virtual void Init() {}
    // Files queued tasks, removes queued ids, runs the pending removal callbacks (each once),
    // then updates every live task.
    void Update();

    void AddTask(std::shared_ptr<ITask> iTask) override;
    void RemoveTask(int iTaskId) override;
    // Queues every task now in the table for removal at the next update.
    void RemoveAllTasks() override;
    // Releases every filed and queued task at once and drops the pending removals (the house
    // and its workers go away).
    void ClearNow();
    void OnTaskStart(IWorker* iWorker, TaskDataBase* iData, int iId) override {
        OnTaskStartImpl(iWorker, iData, iId);
    }
    void OnTaskCompleted(IWorker* iWorker, TaskDataBase* iData, int iId) override {
        OnTaskCompletedImpl(iWorker, iData, iId);
    }
    void OnEachMoveReachedWhenEnterWorkShop(IWorker* iWorker, TaskDataBase* iData,
                                            int iId) override {
        OnEachMoveReachedImpl(iWorker, iData, iId);
    }

    // Queues the removal of the worker's tasks and leaves its workshop place; iOnCompleted runs
    // once at the next update, after the removals (every caller's callback runs, in call order).
    void RemoveTaskByWorker(IWorker* iWorker, OnRemoveTaskCompleted iOnCompleted);

    void Assignment() { Assignment(PlayRole); }
    // Offers every idle worker of the role its first task, each worker once per call.
    virtual void Assignment(WorkerType iPlayRole);
    virtual void Refresh() { Assignment(); }
    virtual bool TakePosition(IWorker* iWorker, bool isInit) = 0;
    virtual bool EnterStartWorkShop(IWorker* iWorker, WorkStage iCurStage, int iCurPosIndex) {
        (void)iWorker;
        (void)iCurStage;
        (void)iCurPosIndex;
        return true;
    }
    // The position iDestPosIndex of the workshop was left: the nearest waiting worker of this
    // role behind it moves up to it.
    void NotifyNextWorker(IWorker* iNotifier, WorkStage iCurStage, int iDestPosIndex,
                          const std::shared_ptr<WorkShop>& iDestWorkShop);

    std::shared_ptr<MoveTask<>> CreateMoveTask(IWorker* iWorker, WorkStage iStage,
                                               WorkTaskType iTaskType,
                                               const std::shared_ptr<MoveWay>& iWay);
    std::shared_ptr<ReturnTask> CreateReturnTask(IWorker* iWorker, WorkStage iCurStage,
                                                 const std::shared_ptr<MoveWay>& iWay,
                                                 int iCurBlockIndex);

    std::shared_ptr<ITask> Find(int iId) const;
    std::size_t TaskCount() const { return Tasks.size() + _addQueue.size(); }
    std::size_t PendingRemovals() const { return _removeQueue.size(); }

  protected:
    // The common head of every completion: logs the end, queues the task's removal and tells
    // whether the end leads on. Only the worker's current task does, and not once it was
    // interrupted (the interrupter decides what follows); an end of a task that a newer one
    // replaced goes to OnSupersededTaskEnded.
    bool CompletionLeadsOn(IWorker* iWorker, TaskDataBase* iData, int iId);
    virtual void OnSupersededTaskEnded(IWorker*, TaskDataBase&, const ITask&) {}
    // Files a task made elsewhere (CreateMoveTask, CreateReturnTask), makes it the worker's
    // current task and executes it; false (logged) when there is none.
    bool Run(IWorker* iWorker, const std::shared_ptr<ITask>& iTask, const char* iFailure,
             bool iMarkWorking = false);

    virtual void OnTaskStartImpl(IWorker*, TaskDataBase*, int) {}
    virtual void OnTaskCompletedImpl(IWorker*, TaskDataBase*, int) {}
    virtual void OnEachMoveReachedImpl(IWorker*, TaskDataBase*, int) {}

    // The four steps of every task a manager makes: created with this manager's callbacks,
    // queued, made the worker's current task and executed. False (logged) when not created.
    template <class T, class D>
    bool Start(IWorker* iWorker, std::shared_ptr<D> iData, const char* iFailure,
               bool iMarkWorking = false) {
        return Run(iWorker, Make<T>(iWorker, std::move(iData)), iFailure, iMarkWorking);
    }
    template <class T, class D>
    std::shared_ptr<T> Make(IWorker* iWorker, std::shared_ptr<D> iData) {
        auto onCompleted = [this](IWorker* w, D* d, int id) { OnTaskCompleted(w, d, id); };
        auto onStart = [this](IWorker* w, D* d, int id) { OnTaskStart(w, d, id); };
        return T::Create(iWorker, std::move(iData), onCompleted, onStart);
    }

  private:
    std::deque<int> _removeQueue;
    std::deque<std::shared_ptr<ITask>> _addQueue;
    std::vector<OnRemoveTaskCompleted> _onRemoveTaskCompleted;
    // The tasks of this frame's pass, held so a task removed during the pass (by itself or by
    // another task's callback) is neither freed mid-update nor updated after its removal.
    std::vector<std::pair<int, std::shared_ptr<ITask>>> _updatePass;
};

}  // namespace hx
