/*
 * Runs the two steps of a worker's cycle that end by callback: the timed wait is handed to the
 * waiting panel, the station work to the worker itself. Each callback holds a weak pointer to its
 * task, so a task that is gone by then is skipped. Both paths meet in OnWorkWaitingEnd, which
 * reports the end through OnCompleted with the worker, the data and the task id.
 */
#include "tasks/NormalTasks.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tasks/ResourceStationInfo.h"
#include "tasks/ResourceStationManager.h"
#include "ui/UIWorkerWaiting.h"

namespace hx {

void LeaveStationOf(const TaskDataBase* iData, IWorker* iWorker) {
    if (iData != nullptr && iData->ResourceStation != nullptr) {
        ResourceStationManager::Instance().LeaveResourceStation(iData->ResourceStation->instanceId,
                                                                iWorker);
    }
}

void WaitTask::ExecuteContent() {
    IWorker* worker = Worker();
    UIWorkerWaiting* panel = UIWorkerWaiting::Open();
    if (panel == nullptr || worker == nullptr || Data == nullptr) {
        return;
    }
    std::weak_ptr<ITask> self = weak_from_this();
    engine::GameObject* object = worker->Self();
    engine::Transform* body = worker->Body();
    if (object == nullptr) {
        return;
    }
    // The bar hangs on the worker's body when there is one and on its own object otherwise; the id
    // is that of the object in both cases.
    panel->OnInitPercentByInstanceId(
        object->InstanceId(), body != nullptr ? &body->GetGameObject() : object, Data->WaitTime,
        false, false,
        [self](bool loop, bool reverse) {
            if (auto task = std::dynamic_pointer_cast<WaitTask>(self.lock())) {
                task->OnWorkWaitingEnd(loop, reverse);
            }
        },
        worker, Type());
}

void WaitTask::OnWorkWaitingEnd(bool iLoop, bool iReverseMove) {
    IWorker* worker = Worker();
    // A worker about to be released ends its wait without a completion, so no next step is chosen
    // for it.
    if (worker != nullptr && worker->PrepareForRelease()) {
        return;
    }
    I("OnWorkWaitingEnd():Loop:{0} ReverseMove:{1}", iLoop, iReverseMove);
    OnCompleted(worker, Data.get(), ID());
}

void WorkTask::ExecuteContent() {
    IWorker* worker = Worker();
    if (worker == nullptr || Data == nullptr) {
        return;
    }
    std::weak_ptr<ITask> self = weak_from_this();
    worker->HandleWorkTask(Data->ResourceStation.get(), [self] {
        if (auto task = std::dynamic_pointer_cast<WorkTask>(self.lock())) {
            task->OnWorkWaitingEnd(false, true);
        }
    });
}

void WorkTask::OnWorkWaitingEnd(bool iLoop, bool iReverseMove) {
    I("OnWorkWaitingEnd():Loop:{0} ReverseMove:{1}", iLoop, iReverseMove);
    IWorker* worker = Worker();
    // The stand point is given up before OnCompleted, because the completion decides the next step
    // and may send the worker off at once.
    LeaveStationOf(Data.get(), worker);
    OnCompleted(worker, Data.get(), ID());
}

void WorkTask::Interrupt() {
    TaskBase::Interrupt();
    LeaveStationOf(Data.get(), Worker());
}

}  // namespace hx
