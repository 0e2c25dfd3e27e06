#include "tasks/WorkTasks.h"

#include "core/EventListenerManager.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "world/HouseManager.h"

namespace hx {

void StandByTask::UpdateContent() {
    engine::Scene* scene = engine::Scene::Current();
    _elapsed += scene != nullptr ? scene->GetTime().DeltaTime() : 0.0f;
    if (Data != nullptr && _elapsed >= Data->StandByTime) {
        OnCompleted(Worker(), Data.get(), ID());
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
    After(1.0f, self, [](PlayerSetOutTask& t) {
        if (IWorker* w = t.Worker()) {
            w->SetState(WorkState::LevelUp, nullptr);
        }
    });
    After(2.5f, self, [](PlayerSetOutTask& t) { t.OnExcuteEnd(); });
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
        t.OnWorkWaitingEnd(false, false);
        if (IWorker* w = t.Worker()) {
            w->ChangeSholveHand(false);
        }
    });
}

void PlayerSetOutTask::OnWorkWaitingEnd(bool iLoop, bool iReverseMove) {
    IWorker* worker = Worker();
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
    worker->HandleBuildTask(Data->BlockIndex, Data->StepIndex, Data->BuildCount,
                            Data->CanBuildIndex, [weak] {
                                if (auto task = std::dynamic_pointer_cast<BuildTask>(weak.lock())) {
                                    task->OnCompleted(task->Worker(), task->Data.get(), task->ID());
                                }
                            });
}

}  // namespace hx
