// The owner of tasks: the task managers and the farm and fishing spots. The last three members
// are what owners bind as a task's start and completion callbacks.
#pragma once

#include <memory>

namespace hx {

class ITask;
class IWorker;
class TaskDataBase;

class ITaskManager {
  public:
    virtual ~ITaskManager() = default;
    virtual void AddTask(std::shared_ptr<ITask> iTask) = 0;
    virtual void RemoveTask(int iTaskId) = 0;
    virtual void RemoveAllTasks() = 0;
    virtual void OnTaskStart(IWorker* iWorker, TaskDataBase* iData, int iTaskId) = 0;
    virtual void OnTaskCompleted(IWorker* iWorker, TaskDataBase* iData, int iId) = 0;
    virtual void OnEachMoveReachedWhenEnterWorkShop(IWorker* iWorker, TaskDataBase* iData,
                                                    int iId) = 0;
};

}  // namespace hx
