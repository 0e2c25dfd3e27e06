#include "tasks/PlayerTaskManger.h"

#include <algorithm>

#include "core/EventListenerManager.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "tasks/RoutesManager.h"
#include "workers/Player.h"
#include "workers/WorkersFactory.h"
#include "world/DogHouseController.h"
#include "world/HouseManager.h"
#include "world/WorldHouseController.h"

namespace hx {

std::unique_ptr<PlayerTaskManger> PlayerTaskManger::instance_;

PlayerTaskManger& PlayerTaskManger::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<PlayerTaskManger>();
    }
    return *instance_;
}

void PlayerTaskManger::ResetInstance() {
    if (instance_) {
        EventListenerManager::Instance().RemoveEventListener(instance_.get());
    }
    instance_.reset();
}

namespace {

std::string NameOf(const IWorker* iWorker) {
    return iWorker != nullptr && iWorker->Self() != nullptr ? iWorker->Self()->Name()
                                                            : std::string();
}

}  // namespace

void PlayerTaskManger::AddTask(std::shared_ptr<ITask> iTask) {
    if (iTask != nullptr) {
        _addQueue.push_back(std::move(iTask));
    }
}

void PlayerTaskManger::RemoveTask(int iTaskId) {
    _removeQueue.push_back(iTaskId);
}

void PlayerTaskManger::RemoveAllTasks() {
    for (auto& [id, task] : _tasks) {
        task->Release();
    }
    for (auto& task : _addQueue) {
        task->Release();
    }
    _tasks.clear();
    _addQueue.clear();
    _removeQueue.clear();
}

void PlayerTaskManger::Update() {
    for (auto& task : _addQueue) {
        const int id = task->ID();
        _tasks.emplace_back(id, std::move(task));
    }
    _addQueue.clear();
    if (!_removeQueue.empty()) {
        const std::vector<int> doomed = std::move(_removeQueue);
        _removeQueue.clear();
        std::erase_if(_tasks, [&doomed](const auto& entry) {
            if (std::find(doomed.begin(), doomed.end(), entry.first) == doomed.end()) {
                return false;
            }
            entry.second->Release();
            return true;
        });
    }
    // A copy: tasks may start or end tasks while they run.
    const auto live = _tasks;
    for (const auto& [id, task] : live) {
        task->Update();
    }
}

void PlayerTaskManger::Assignment() {
    if (hx::Player* player = WorkersFactory::Instance().Player.Get()) {
        TakePosition(player, true);
    }
}

void PlayerTaskManger::Refresh() {
    if (hx::Player* player = WorkersFactory::Instance().Player.Get()) {
        TakePosition(player, false);
    }
}

void PlayerTaskManger::Clear() {
    EventListenerManager::Instance().RemoveEventListener(this);
    RemoveAllTasks();
}

void PlayerTaskManger::InterruptCurTask(IWorker* iWorker) {
    if (iWorker == nullptr) {
        return;
    }
    if (const std::shared_ptr<ITask> task = iWorker->CurTask()) {
        task->Interrupt();
    }
}

std::shared_ptr<ITask> PlayerTaskManger::Find(int iId) const {
    for (const auto& [id, task] : _tasks) {
        if (id == iId) {
            return task;
        }
    }
    for (const auto& task : _addQueue) {
        if (task->ID() == iId) {
            return task;
        }
    }
    return nullptr;
}

template <class T, class D>
bool PlayerTaskManger::Start(IWorker* iWorker, std::shared_ptr<D> iData, const char* iFailure) {
    auto onCompleted = [this](IWorker* w, D* d, int id) { OnTaskCompleted(w, d, id); };
    auto onStart = [this](IWorker* w, D* d, int id) { OnTaskStart(w, d, id); };
    std::shared_ptr<T> task = T::Create(iWorker, std::move(iData), onCompleted, onStart);
    if (task == nullptr) {
        if (iFailure != nullptr) {
            E(iFailure);
        }
        return false;
    }
    AddTask(task);
    iWorker->CurTask(task);
    task->Execute();
    return true;
}

bool PlayerTaskManger::TakePosition(IWorker* iWorker, bool isInit) {
    (void)isInit;
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        E("TakePosition():GetNewestHouse Failed!!");
        return false;
    }
    if (iWorker == nullptr) {
        E("TakePosition():CreateMoveTask Failed!");
        return false;
    }
    const WorkStage stage = house->Stage();
    auto data = std::make_shared<MoveTaskDataBase>();
    data->WorkTaskType = WorkTaskType::TakePosition;
    data->CurStage = stage;
    data->Way = RoutesManager::Instance().GetPlayerTakePositionWay(iWorker, stage);
    if (data->Way != nullptr) {
        data->LastPosIndex = data->Way->LastPosIndex;
        data->PosIndex = data->Way->PosIndex;
        data->WorkShop = data->Way->WorkShop;
    }
    iWorker->Working(true);
    return Start<MoveTask<>>(iWorker, data, "TakePosition():CreateMoveTask Failed!");
}

bool PlayerTaskManger::StandByTaskForLoad(IWorker* iWorker, WorkStage iCurStage, int iCurPosIndex,
                                          const std::shared_ptr<WorkShop>& iCurWorkShop) {
    auto data = std::make_shared<StandByTaskData>();
    data->WorkTaskType = WorkTaskType::StandByForResource;
    data->StandByTime = StandByTime;
    data->CurStage = iCurStage;
    data->PosIndex = iCurPosIndex;
    data->WorkShop = iCurWorkShop;
    return Start<StandByTask>(iWorker, data, "StandByTaskForLoad():CreateStandByTask Failed!");
}

bool PlayerTaskManger::StartLoad(IWorker* iWorker, WorkStage iCurStage, int iCurPosIndex,
                                 const std::shared_ptr<WorkShop>& iCurWorkShop) {
    if (iWorker == nullptr) {
        E("StartLoad():CreateLoadTask Failed!");
        return false;
    }
    auto data = std::make_shared<PlayerSetOutTaskData>();
    data->WorkTaskType = WorkTaskType::WaitingForLoad;
    data->CurStage = iCurStage;
    data->WaitTime = iWorker->LoadSpeed();
    data->PosIndex = iCurPosIndex;
    data->WorkShop = iCurWorkShop;
    return Start<PlayerSetOutTask>(iWorker, data, "StartLoad():CreateLoadTask Failed!");
}

bool PlayerTaskManger::SetOut(IWorker* iWorker, int iCurPosIndex,
                              const std::shared_ptr<WorkShop>& iCurWorkShop) {
    if (iWorker == nullptr) {
        E("SetOut():CreateSetOutTask Failed!");
        return false;
    }
    const PlayerBuildData d = iWorker->playerBuildData();
    auto data = std::make_shared<SetOutTaskData>();
    data->WorkTaskType = WorkTaskType::SetOut;
    data->CurStage = HouseManager::Instance().GetCurrentWorkerTypeByIndex(d.CurBuildIndex);
    data->BlockIndex = d.CurBuildIndex;
    data->StepIndex = d.CurStepIndex;
    data->CanBuildIndex = d.CanBuildIndex;
    data->BuildCount = std::atoi(iWorker->GetWrickNums().c_str());
    data->Way =
        RoutesManager::Instance().GetPlayerTransportWay(iWorker, d.CurBuildIndex, d.CurStepIndex);
    data->Way->PosIndex = iCurPosIndex;
    data->Way->WorkShop = iCurWorkShop;
    data->LastPosIndex = data->Way->LastPosIndex;
    data->PosIndex = data->Way->PosIndex;
    data->WorkShop = data->Way->WorkShop;
    return Start<SetOutTask>(iWorker, data, "SetOut():CreateSetOutTask Failed!");
}

bool PlayerTaskManger::Build(IWorker* iWorker, WorkStage iCurStage, int iCurBlockIndex,
                             int iCurStepIndex, int iCurBuildCount, int canBuildIndex) {
    if (iWorker != nullptr) {
        iWorker->lockCamera(false);
    }
    auto data = std::make_shared<BuildTaskData>();
    data->WorkTaskType = WorkTaskType::Build;
    data->CurStage = iCurStage;
    data->BlockIndex = iCurBlockIndex;
    data->StepIndex = iCurStepIndex;
    data->BuildCount = iCurBuildCount;
    data->CanBuildIndex = canBuildIndex;
    return Start<BuildTask>(iWorker, data, "Build():CreateBuildTask Failed!");
}

bool PlayerTaskManger::Return(IWorker* iWorker, WorkStage iCurStage, int iCurBlockIndex) {
    auto data = std::make_shared<ReturnTaskData>();
    data->WorkTaskType = WorkTaskType::Return;
    data->CurStage = iCurStage;
    data->BlockIndex = iCurBlockIndex;
    data->Way = RoutesManager::Instance().GetPlayReturnWay(iWorker, iCurBlockIndex);
    if (data->Way == nullptr) {
        // A block without a route: the builder goes straight back into its queue from where it
        // stands rather than staying at the brick for good.
        data->Way = std::make_shared<MoveWay>();
    }
    data->PosIndex = data->Way->PosIndex;
    data->WorkShop = data->Way->WorkShop;
    return Start<ReturnTask>(iWorker, data, "Return():CreateReturnTask Failed!");
}

bool PlayerTaskManger::EnterStartWorkShop(IWorker* iWorker, WorkStage iCurStage, int iCurPosIndex) {
    auto data = std::make_shared<EnterWorkShopTaskData>();
    data->WorkTaskType = WorkTaskType::EnterStartWorkShop;
    data->CurStage = iCurStage;
    data->Way =
        RoutesManager::Instance().GetPlayerEnterWorkShopWay(iWorker, iCurStage, iCurPosIndex);
    data->LastPosIndex = data->Way->LastPosIndex;
    data->PosIndex = data->Way->PosIndex;
    data->WorkShop = data->Way->WorkShop;
    return Start<EnterWorkShopTask>(iWorker, data,
                                    "EnterStartWorkShop():CreateEnterWorkShopTask Failed!");
}

void PlayerTaskManger::OnTaskStart(IWorker* iWorker, TaskDataBase* iData, int iTaskId) {
    if (iWorker == nullptr || iData == nullptr) {
        return;
    }
    I("OnTaskStart():{0} TaskID:{1} TaskType:{2}", NameOf(iWorker), iTaskId,
      WorkTaskTypeName(iData->WorkTaskType));
    switch (iData->WorkTaskType) {
        case WorkTaskType::WaitingForLoad:
            iWorker->SetWait();
            break;
        case WorkTaskType::SetOut:
            if (iData->CurStage == WorkStage::Pothling) {
                iWorker->ReleaseHandleGoods();
                iWorker->ShowEquipments(2);
                iWorker->SetRun();
            } else {
                iWorker->SetHandle(iWorker->playerBuildData().CurBuildIndex,
                                   iWorker->playerBuildData().CurStepIndex);
            }
            if (iData->WorkShop != nullptr) {
                iData->WorkShop->Leave(iData->PosIndex, iWorker);
            }
            break;
        case WorkTaskType::Return:
            iWorker->ReleaseHandleGoods();
            iWorker->SetRun();
            break;
        case WorkTaskType::TakePosition:
            iWorker->SetRun();
            break;
        default:
            break;
    }
}

void PlayerTaskManger::OnTaskCompleted(IWorker* iWorker, TaskDataBase* iData, int iId) {
    const WorkTaskType type = iData != nullptr ? iData->WorkTaskType : WorkTaskType::Unknow;
    I("OnTaskCompleted():{0} TaskID:{1} TaskType:{2}", NameOf(iWorker), iId,
      WorkTaskTypeName(type));
    RemoveTask(iId);
    if (iWorker == nullptr || iData == nullptr) {
        return;
    }
    const std::shared_ptr<ITask> current = iWorker->CurTask();
    if (current == nullptr || current->Interrupted()) {
        return;
    }
    // A task that a newer one has replaced leads to nothing; a walk into the queue left behind
    // gives up the point it took there, unless the newer task stands on it.
    if (current->TaskData() != iData) {
        if (type == WorkTaskType::TakePosition && iData->WorkShop != nullptr &&
            !(current->WorkShop() == iData->WorkShop && current->PosIndex() == iData->PosIndex)) {
            iData->WorkShop->Leave(iData->PosIndex, iWorker);
        }
        return;
    }
    if (WorldHouseController::Instance().GetNewestHouse() == nullptr) {
        E("OnTaskCompleted():GetNewestHouse Failed!!");
        return;
    }
    const WorkStage s = iData->CurStage;
    const int p = iData->PosIndex;
    const std::shared_ptr<WorkShop> w = iData->WorkShop;
    switch (type) {
        case WorkTaskType::TakePosition:
        case WorkTaskType::StandByForResource:
        case WorkTaskType::EnterStartWorkShop:
            Arrive(iWorker, *iData);
            break;
        case WorkTaskType::WaitingForLoad:
            if (w != nullptr) {
                w->Leave(p, iWorker);
            }
            SetOut(iWorker, p, w);
            break;
        case WorkTaskType::SetOut:
            if (auto* d = dynamic_cast<SetOutTaskData*>(iData)) {
                Build(iWorker, s, d->BlockIndex, d->StepIndex, d->BuildCount, d->CanBuildIndex);
            } else {
                E("OnTaskCompleted():无效数据");
            }
            break;
        case WorkTaskType::Build:
            if (auto* d = dynamic_cast<BuildTaskData*>(iData)) {
                Return(iWorker, s, d->BlockIndex);
            } else {
                E("OnTaskCompleted():无效数据");
            }
            break;
        case WorkTaskType::Return:
            EnterStartWorkShop(iWorker, s, 0);
            break;
        default:
            break;
    }
}

void PlayerTaskManger::OnEachMoveReachedWhenEnterWorkShop(IWorker* iWorker, TaskDataBase* iData,
                                                          int iId) {
    (void)iWorker;
    (void)iData;
    (void)iId;
}

void PlayerTaskManger::Arrive(IWorker* iWorker, const TaskDataBase& iData) {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house != nullptr) {
        const int block = house->CurBlockIndex();
        if (block >= 7 && block <= 9 &&
            GameDataManager::Instance().GetGameData().otherInfo.FirstClickItemShopBtn) {
            EventListenerManager::Instance().Trigger("OnGuidConditionEvent",
                                                     {EventArg("ItemShop")});
        }
    }
    EventListenerManager& bus = EventListenerManager::Instance();
    const WorkStage stage = iData.CurStage;
    const int posIndex = iData.PosIndex;
    const std::shared_ptr<WorkShop> shop = iData.WorkShop;
    if (!iWorker->IsBuilding()) {
        bus.Trigger("OnShowworkBenchUI");
        StandByTaskForLoad(iWorker, stage, posIndex, shop);
    }
    bus.RemoveEventListener(this);
    engine::Handle<engine::Component> worker(iWorker->AsComponent());
    bus.AddEventListener("OnPlayerStartWork", this, [this, worker, stage, posIndex, shop] {
        EventListenerManager::Instance().RemoveEventListener(this);
        auto* w = dynamic_cast<IWorker*>(worker.Get());
        if (w == nullptr) {
            return;
        }
        w->IsBuilding(true);
        w->InterrupteCurTask();
        StartLoad(w, stage, posIndex, shop);
    });
}

}  // namespace hx
