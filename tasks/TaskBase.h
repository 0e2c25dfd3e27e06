// One task of a worker: started by Execute, stepped every frame by its task manager, ended by
// completing or by an interruption. The kinds: a walk along a way (MoveTask), a wait
// (WaitTask: stand-by and loading) and the build (BuildTask), which hands the work to the house.
#pragma once

#include <functional>
#include <memory>

#include "core/ClassExtension.h"
#include "engine/base/Object.h"
#include "tasks/TaskDataBase.h"
#include "tasks/TaskType.h"

namespace engine {
class Component;
}

namespace hx {

class IWorker;

enum class TaskState { Created, Running, Completed, Interrupted };

class TaskBase : public ClassExtension {
  public:
    using Handler = std::function<void(IWorker*, TaskDataBase&, int)>;

    TaskBase(int iId, TaskType iType, IWorker* iWorker, TaskDataBase iData);

    const int Id;
    const TaskType Type;
    TaskState State = TaskState::Created;
    TaskDataBase Data;
    Handler onTaskStart;
    Handler onTaskCompleted;

    IWorker* Worker() const;
    bool Interrupted() const { return State == TaskState::Interrupted; }
    bool Live() const { return State == TaskState::Running; }

    void Execute();
    virtual void Update(float iDeltaTime) { (void)iDeltaTime; }
    // Ends the task as interrupted; a stand-by ends as a normal completion instead.
    virtual void Interrupt();

  protected:
    virtual void OnExecute() {}
    void Complete();

  private:
    engine::Handle<engine::Component> _worker;
};

// Walks the worker along the way at its move speed.
class MoveTask : public TaskBase {
  public:
    using TaskBase::TaskBase;
    void Update(float iDeltaTime) override;

  private:
    std::size_t _next = 0;
};

// Waits WaitTime (a load) or StandByTime (a stand-by) seconds.
class WaitTask : public TaskBase {
  public:
    using TaskBase::TaskBase;
    void Update(float iDeltaTime) override;
    void Interrupt() override;

  private:
    float _elapsed = 0.0f;
};

// Hands the build to the worker (HandleBuildTask) and ends when its work is done.
class BuildTask : public TaskBase {
  public:
    using TaskBase::TaskBase;
    // The worker's build work has ended.
    void Done() { Complete(); }

  protected:
    void OnExecute() override;
};

}  // namespace hx
