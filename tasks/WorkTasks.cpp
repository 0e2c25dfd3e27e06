/*
 * Carries the builder through waiting, loading and building by giving orders to an IWorker and
 * leaving the end to a later callback. Stand-by can be ended by a bus event, its bubble or an
 * interruption, and each path drops the bus registrations before it completes. Loading runs on a
 * chain of timers, building on the worker's own report. The callbacks hold the task weakly and do
 * nothing once it is gone.
 */
#include "tasks/WorkTasks.h"

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "engine/camera/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "ui/UIWorkerWaiting.h"
#include "world/HouseManager.h"

namespace hx {

StandByTask::~StandByTask() {
    // A registration left behind would keep this address as an owner on the bus, and a later
    // task made at the same address could not register.
    RemoveListeners();
}

bool StandByTask::Init(IWorker* iWorker, std::shared_ptr<StandByTaskData> iData,
                       Callback iOnCompleted, Callback iOnStart) {
    // The id is kept from the start so that the bubble can still be named when Worker() no longer
    // returns anyone; without a worker object it stays -1.
    if (iWorker != nullptr && iWorker->Self() != nullptr) {
        _workerInstanceID = iWorker->Self()->InstanceId();
    }
    return TaskBase::Init(iWorker, std::move(iData), std::move(iOnCompleted), std::move(iOnStart));
}

void StandByTask::ExecuteContent() {
    EventListenerManager& bus = EventListenerManager::Instance();
    // Set ahead of the registrations and of the early return below, so that RemoveListeners, and
    // through it the destructor, clears the bus even when no bubble was opened.
    _listening = true;
    // A strong pointer in these callbacks would let the bus own the task, and the destructor that
    // unregisters it would not run.
    const std::weak_ptr<ITask> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<StandByTask>(weak.lock()); };
    bus.AddEventListener(ListenerType::OnRefreshResourceNum, this,
                         EventListenerManager::Callback([self] {
                             if (auto task = self()) {
                                 task->OnRefreshResource();
                             }
                         }));
    bus.AddEventListener(ListenerType::OnWorldWorkStageChanged, this,
                         EventListenerManager::CallbackPrm([self](const EventArgs& args) {
                             if (auto task = self()) {
                                 task->OnStageChanged(args);
                             }
                         }));
    IWorker* worker = Worker();
    if (worker == nullptr || Data == nullptr) {
        return;
    }
    worker->SetWait();
    FaceToCamera(worker);
    if (UIWorkerWaiting* panel = UIWorkerWaiting::Open(); panel != nullptr && worker->Self()) {
        engine::Transform* body = worker->Body();
        panel->OnInitPercentByInstanceId(
            worker->Self()->InstanceId(), body != nullptr ? &body->GetGameObject() : worker->Self(),
            Data->StandByTime, false, false,
            [self](bool loop, bool reverse) {
                if (auto task = self()) {
                    task->OnWorkWaitingEnd(loop, reverse);
                }
            },
            worker, Type());
    }
}

void StandByTask::FaceToCamera(IWorker* iWorker) {
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    engine::Transform* body = iWorker != nullptr ? iWorker->Body() : nullptr;
    if (camera == nullptr || body == nullptr) {
        return;
    }
    glm::vec3 target = camera->GetTransform()->Position();
    // Levelling the target keeps the body upright: with the camera at (3, 10, 4) and the body at
    // (0, 1, 0) it looks at (3, 1, 4), 5 units away.
    target.y = body->Position().y;
    // A camera straight above or below puts the target on the body itself, which gives no
    // direction to look in.
    if (glm::length(target - body->Position()) > 1e-5f) {
        body->LookAt(target);
    }
}

void StandByTask::OnRefreshResource() {
    IWorker* worker = Worker();
    if (worker == nullptr) {
        return;
    }
    // Two opposite waits share this event: a worker who is spending material waits until there is
    // enough, the other kind waits until the reserve has room. Until then the task stays
    // registered and parked.
    if (worker->IsCostingResource()) {
        if (!worker->CheckResourcesEnough()) {
            return;
        }
        I("OnRefreshResource():资源已足，可以开始搬运，停止待机！");
    } else {
        if (worker->IsReserveFull()) {
            return;
        }
        I("OnRefreshResource():资源未满，可以获取更多资源，停止待机！");
    }
    // The bubble goes first: the completion may start a new stand-by with its own bubble.
    RemoveListeners();
    if (UIWorkerWaiting* panel = UIWorkerWaiting::Find()) {
        panel->Remove(_workerInstanceID, nullptr);
    }
    OnCompleted(worker, Data.get(), ID());
}

void StandByTask::OnStageChanged(const EventArgs& iArgs) {
    if (Data == nullptr || iArgs.empty() || !iArgs[0].Is<int>()) {
        return;
    }
    if (static_cast<WorkStage>(iArgs[0].Get<int>()) != Data->CurStage) {
        I("OnStageChanged():状态切换，中断待机！");
        Interrupt();
    }
}

void StandByTask::OnWorkWaitingEnd(bool iLoop, bool iReverseMove) {
    IWorker* worker = Worker();
    if (worker == nullptr || !worker->PrepareForRelease()) {
        I("OnWorkWaitingEnd():Loop:{0} ReverseMove:{1}", iLoop, iReverseMove);
    }
    RemoveListeners();
    OnCompleted(worker, Data.get(), ID());
}

void StandByTask::Interrupt() {
    // Unregistering comes first because the completion may wait for the panel's callback, and a
    // stock or stage event in between could try to end the task a second time.
    RemoveListeners();
    UIWorkerWaiting* panel = UIWorkerWaiting::Find();
    if (panel == nullptr) {
        // Without the panel there is no bubble to take down; the task still ends, so that its
        // worker is not left on a stand-by nothing ends any more.
        CompleteThenInterrupt();
        return;
    }
    const std::weak_ptr<ITask> weak = weak_from_this();
    panel->Remove(_workerInstanceID, [weak](std::int64_t) {
        if (auto task = std::dynamic_pointer_cast<StandByTask>(weak.lock())) {
            task->CompleteThenInterrupt();
        }
    });
}

void StandByTask::CompleteThenInterrupt() {
    IWorker* worker = Worker();
    if (worker == nullptr || worker->Self() == nullptr) {
        return;
    }
    // The completion may drop the last outside owner of the task; this pointer keeps it alive
    // until the base call has returned.
    const std::shared_ptr<ITask> keep = weak_from_this().lock();
    OnCompleted(worker, Data.get(), ID());
    TaskBase::Interrupt();
}

void StandByTask::Release() {
    RemoveListeners();
}

void StandByTask::RemoveListeners() {
    // Several endings and the destructor may all come through here; the flag lets the first do the
    // work and the rest pass. Both registrations share one owner, so one call removes them.
    if (_listening) {
        _listening = false;
        EventListenerManager::Instance().RemoveEventListener(this);
    }
}

namespace {

// A delayed call that reaches the task only while it is alive.
template <class F>
void After(float iSeconds, const std::shared_ptr<ITask>& iTask, F iAction) {
    std::weak_ptr<ITask> weak = iTask;
    WaitTimeManager::WaitTime(iSeconds, [weak, iAction] {
        if (auto task = std::dynamic_pointer_cast<PlayerSetOutTask>(weak.lock())) {
            iAction(*task);
        }
    });
}

}  // namespace

void PlayerSetOutTask::ExecuteContent() {
    IWorker* worker = Worker();
    if (worker == nullptr) {
        return;
    }
    worker->ShowEquipments(0);
    worker->ChangeSholveHand(true);
    worker->SetState(WorkState::Idle, nullptr);
    const std::shared_ptr<ITask> self = shared_from_this();
    // Timeline from the start: idle at 0 s, the lift at 1.0 s, goods in hand at 2.5 s, and
    // OnWorkWaitingEnd at 2.5 + 1.5 = 4.0 s.
    After(1.0f, self, [](PlayerSetOutTask& t) {
        if (IWorker* w = t.Worker()) {
            w->SetState(WorkState::LevelUp, nullptr);
        }
    });
    After(2.5f, self, [](PlayerSetOutTask& t) { t.OnExcuteEnd(); });
    // Workbench::CheckUIAnim listens for this, so the board's check runs alongside the lift.
    EventListenerManager::Instance().Trigger("OnCheckWorkBenchUI");
}

void PlayerSetOutTask::OnExcuteEnd() {
    IWorker* worker = Worker();
    if (worker == nullptr) {
        return;
    }
    const PlayerBuildData& d = worker->playerBuildData();
    const WorkStage stage = HouseManager::Instance().GetCurrentWorkerTypeByIndex(d.CurBuildIndex);
    if (stage == WorkStage::Pothling) {
        worker->ShowEquipments(2);
    } else if (stage == WorkStage::Build) {
        worker->ReleaseHandleGoods();
        worker->SetGoodsForHandle(
            HouseManager::Instance().GetGoodsForHandle(d.CurBuildIndex, d.CurStepIndex));
    } else {
        worker->ShowEquipments(4);
    }
    worker->ShowBrickEffect();
    std::weak_ptr<ITask> weak = weak_from_this();
    worker->SetState(WorkState::PickBox, [weak] {
        if (auto task = std::dynamic_pointer_cast<PlayerSetOutTask>(weak.lock())) {
            if (IWorker* w = task->Worker()) {
                w->SetState(WorkState::PickBoxIdle, nullptr);
            }
        }
    });
    After(1.5f, shared_from_this(), [](PlayerSetOutTask& t) {
        // The completion may change the task's worker, so it is asked for again afterwards; t
        // itself stays valid because After holds a strong pointer during the call.
        t.OnWorkWaitingEnd(false, false);
        if (IWorker* w = t.Worker()) {
            w->ChangeSholveHand(false);
        }
    });
}

void PlayerSetOutTask::OnWorkWaitingEnd(bool iLoop, bool iReverseMove) {
    IWorker* worker = Worker();
    // A worker that prepares for release gets no completion from here; a missing worker does lead
    // to one, so the callback must accept null.
    if (worker != nullptr && worker->PrepareForRelease()) {
        return;
    }
    I("OnWorkWaitingEnd():Loop:{0} ReverseMove:{1}", iLoop, iReverseMove);
    OnCompleted(worker, Data.get(), ID());
}

void BuildTask::ExecuteContent() {
    IWorker* worker = Worker();
    if (worker == nullptr || Data == nullptr) {
        return;
    }
    std::weak_ptr<ITask> weak = weak_from_this();
    // The completion reads Worker and Data afresh from the task when the report arrives.
    worker->HandleBuildTask(Data->BlockIndex, Data->StepIndex, Data->BuildCount,
                            Data->CanBuildIndex, [weak] {
                                if (auto task = std::dynamic_pointer_cast<BuildTask>(weak.lock())) {
                                    task->OnCompleted(task->Worker(), task->Data.get(), task->ID());
                                }
                            });
}

}  // namespace hx
