#include "tasks/TaskBase.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tasks/PlayerTaskManger.h"
#include "workers/IWorker.h"
#include "workers/WorkersFactory.h"

namespace hx {

const char* TaskTypeName(TaskType iType) {
    switch (iType) {
        case TaskType::None:
            return "None";
        case TaskType::TakePosition:
            return "TakePosition";
        case TaskType::StandByForResource:
            return "StandByForResource";
        case TaskType::WaitingForLoad:
            return "WaitingForLoad";
        case TaskType::SetOut:
            return "SetOut";
        case TaskType::Build:
            return "Build";
        case TaskType::Return:
            return "Return";
        case TaskType::EnterStartWorkShop:
            return "EnterStartWorkShop";
        case TaskType::WaitingForUnLoad:
            return "WaitingForUnLoad";
        case TaskType::ReCall:
            return "ReCall";
    }
    return "None";
}

TaskBase::TaskBase(int iId, TaskType iType, IWorker* iWorker, TaskDataBase iData)
    : Id(iId),
      Type(iType),
      Data(std::move(iData)),
      _worker(iWorker != nullptr ? iWorker->AsComponent() : nullptr) {}

IWorker* TaskBase::Worker() const {
    return dynamic_cast<IWorker*>(_worker.Get());
}

void TaskBase::Execute() {
    if (State != TaskState::Created) {
        return;
    }
    State = TaskState::Running;
    if (onTaskStart) {
        onTaskStart(Worker(), Data, Id);
    }
    OnExecute();
}

void TaskBase::Complete() {
    if (State != TaskState::Running) {
        return;
    }
    State = TaskState::Completed;
    if (onTaskCompleted) {
        onTaskCompleted(Worker(), Data, Id);
    }
}

void TaskBase::Interrupt() {
    if (State != TaskState::Running && State != TaskState::Created) {
        return;
    }
    State = TaskState::Interrupted;
    if (onTaskCompleted) {
        onTaskCompleted(Worker(), Data, Id);
    }
}

void MoveTask::Update(float iDeltaTime) {
    IWorker* worker = Worker();
    if (worker == nullptr || worker->Self() == nullptr) {
        Interrupt();
        return;
    }
    // Only the worker's current task moves it; a walk left behind by a newer task ends.
    if (PlayerTaskManger::Instance().CurTask(worker) != this) {
        Complete();
        return;
    }
    if (WorkersFactory::isPause) {
        return;
    }
    engine::Transform& self = worker->Self()->GetTransform();
    float budget = worker->MoveSpeed() * iDeltaTime;
    if (budget <= 0.0f) {
        budget = iDeltaTime;
    }
    while (_next < Data.Way.size()) {
        glm::vec3 goal = Data.Way[_next];
        goal.y = self.Position().y;
        const glm::vec3 delta = goal - self.Position();
        const float distance = glm::length(delta);
        if (distance <= budget) {
            self.SetPosition(goal);
            budget -= distance;
            ++_next;
            continue;
        }
        self.SetPosition(self.Position() + delta / distance * budget);
        if (engine::Transform* body = worker->Body(); body != nullptr && body != &self) {
            body->LookAt(goal);
        }
        return;
    }
    Complete();
}

void WaitTask::Update(float iDeltaTime) {
    _elapsed += iDeltaTime;
    const float limit = Type == TaskType::StandByForResource ? Data.StandByTime : Data.WaitTime;
    if (_elapsed >= limit) {
        Complete();
    }
}

void WaitTask::Interrupt() {
    if (Type == TaskType::StandByForResource && State == TaskState::Running) {
        Complete();
        return;
    }
    TaskBase::Interrupt();
}

void BuildTask::OnExecute() {
    IWorker* worker = Worker();
    if (worker == nullptr) {
        Interrupt();
        return;
    }
    const int id = Id;
    worker->HandleBuildTask(
        Data.BlockIndex, Data.StepIndex, Data.BuildCount, Data.CanBuildIndex, [id] {
            auto* task = dynamic_cast<BuildTask*>(PlayerTaskManger::Instance().Find(id));
            if (task != nullptr) {
                task->Done();
            }
        });
}

}  // namespace hx
