// A doubly linked chain of tasks whose head runs; the head can be executed and advanced.
#pragma once

#include <functional>
#include <memory>

#include "core/ClassExtension.h"
#include "tasks/ITask.h"

namespace hx {

class IWorker;

class TaskLinker : public ClassExtension {
  public:
    IWorker* Master = nullptr;
    std::function<void()> OnTaskLinkerCompleted;

    // The next id of the counter shared by every chain (the first is 1).
    static int NewTaskID();
    static void ResetTaskIDs();

    void AddTask(const std::shared_ptr<ITask>& iTask);
    std::shared_ptr<ITask> FindByID(int iTaskID) const;
    void InsertTaskBefore(int iTargetTaskID, const std::shared_ptr<ITask>& iNewTask,
                          bool iAsHeadTask);
    void InsertTaskBefore(const std::shared_ptr<ITask>& iTagetTask,
                          const std::shared_ptr<ITask>& iNewTask, bool iAsHeadTask);
    int GetCurTaskID() const;
    void InsertTaskAfter(int iTargetTaskID, const std::shared_ptr<ITask>& iNewTask,
                         bool iAsHeadTask);
    void InsertTaskAfter(const std::shared_ptr<ITask>& iTagetTask,
                         const std::shared_ptr<ITask>& iNewTask, bool iAsHeadTask);
    void RemoveTaskByID(int iTaskID);
    // Unlinks and releases every task, tail first, and empties the chain.
    void ReleaseAllTasks();
    void MoveNextTask();
    void Execute();
    void Update();

    const std::shared_ptr<ITask>& HeadTask() const { return _headTask; }
    const std::shared_ptr<ITask>& TailTask() const { return _tailTask; }

  private:
    std::shared_ptr<ITask> _headTask;
    std::shared_ptr<ITask> _tailTask;
};

}  // namespace hx
