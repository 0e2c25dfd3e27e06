#include "tasks/PlayerTaskManger.h"

#include <algorithm>

#include "core/EventListenerManager.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "tasks/RoutesManager.h"
#include "workers/Player.h"
#include "workers/WorkerBase.h"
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
const void* Key(const IWorker* iWorker) {
    return iWorker != nullptr ? dynamic_cast<const void*>(iWorker) : nullptr;
}
}  // namespace

void PlayerTaskManger::Update() {
    for (auto& task : _addQueue) {
        _tasks.push_back(std::move(task));
    }
    _addQueue.clear();
    if (!_removeQueue.empty()) {
        std::erase_if(_tasks, [this](const std::shared_ptr<TaskBase>& t) {
            return std::find(_removeQueue.begin(), _removeQueue.end(), t->Id) != _removeQueue.end();
        });
        _removeQueue.clear();
    }
    engine::Scene* scene = engine::Scene::Current();
    const float dt = scene != nullptr ? scene->GetTime().DeltaTime() : 0.0f;
    // A copy: tasks may start or end tasks while they run.
    const std::vector<std::shared_ptr<TaskBase>> live = _tasks;
    for (const auto& task : live) {
        if (task->Live()) {
            task->Update(dt);
        }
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
    _tasks.clear();
    _addQueue.clear();
    _removeQueue.clear();
    _curTasks.clear();
}

TaskBase* PlayerTaskManger::CurTask(const IWorker* iWorker) const {
    auto found = _curTasks.find(Key(iWorker));
    if (found == _curTasks.end()) {
        return nullptr;
    }
    return found->second.lock().get();
}

void PlayerTaskManger::InterruptCurTask(IWorker* iWorker) {
    if (TaskBase* task = CurTask(iWorker)) {
        task->Interrupt();
    }
}

TaskBase* PlayerTaskManger::Find(int iId) const {
    for (const auto* list : {&_tasks, &_addQueue}) {
        for (const auto& task : *list) {
            if (task->Id == iId) {
                return task.get();
            }
        }
    }
    return nullptr;
}

template <class T>
bool PlayerTaskManger::Start(IWorker* iWorker, TaskType iType, TaskDataBase iData) {
    auto task = std::make_shared<T>(_nextId++, iType, iWorker, std::move(iData));
    task->onTaskStart = [this](IWorker* w, TaskDataBase& d, int id) { OnTaskStart(w, d, id); };
    task->onTaskCompleted = [this](IWorker* w, TaskDataBase& d, int id) {
        OnTaskCompleted(w, d, id);
    };
    _addQueue.push_back(task);
    _curTasks[Key(iWorker)] = task;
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
    TaskDataBase data;
    data.CurStage = house->Stage();
    data.WorkShop = house->WorkShop.Get();
    data.Way = RoutesManager::GetPlayerTakePositionWay(iWorker, house->Stage());
    return Start<MoveTask>(iWorker, TaskType::TakePosition, std::move(data));
}

bool PlayerTaskManger::StandByTaskForLoad(IWorker* iWorker, WorkStage iCurStage, int iCurPosIndex,
                                          Workbench* iCurWorkShop) {
    TaskDataBase data;
    data.StandByTime = StandByTime;
    data.CurStage = iCurStage;
    data.PosIndex = iCurPosIndex;
    data.WorkShop = iCurWorkShop;
    return Start<WaitTask>(iWorker, TaskType::StandByForResource, std::move(data));
}

bool PlayerTaskManger::StartLoad(IWorker* iWorker, WorkStage iCurStage, int iCurPosIndex,
                                 Workbench* iCurWorkShop) {
    auto* worker = dynamic_cast<WorkerBase*>(iWorker);
    if (worker == nullptr) {
        E("StartLoad():CreateLoadTask Failed!");
        return false;
    }
    TaskDataBase data;
    data.CurStage = iCurStage;
    data.WaitTime = worker->LoadSpeed();
    data.PosIndex = iCurPosIndex;
    data.WorkShop = iCurWorkShop;
    return Start<WaitTask>(iWorker, TaskType::WaitingForLoad, std::move(data));
}

bool PlayerTaskManger::SetOut(IWorker* iWorker, int iCurPosIndex, Workbench* iCurWorkShop) {
    const PlayerBuildData& d = iWorker->playerBuildData();
    TaskDataBase data;
    data.CurStage = HouseManager::Instance().GetCurrentWorkerTypeByIndex(d.CurBuildIndex);
    data.BlockIndex = d.CurBuildIndex;
    data.StepIndex = d.CurStepIndex;
    data.CanBuildIndex = d.CanBuildIndex;
    data.BuildCount = std::atoi(iWorker->GetWrickNums().c_str());
    data.Way = RoutesManager::GetPlayerTransportWay(iWorker, d.CurBuildIndex, d.CurStepIndex);
    data.PosIndex = iCurPosIndex;
    data.WorkShop = iCurWorkShop;
    return Start<MoveTask>(iWorker, TaskType::SetOut, std::move(data));
}

bool PlayerTaskManger::Build(IWorker* iWorker, WorkStage iCurStage, int iCurBlockIndex,
                             int iCurStepIndex, int iCurBuildCount, int canBuildIndex) {
    if (auto* worker = dynamic_cast<WorkerBase*>(iWorker)) {
        worker->lockCamera = false;
    }
    TaskDataBase data;
    data.CurStage = iCurStage;
    data.BlockIndex = iCurBlockIndex;
    data.StepIndex = iCurStepIndex;
    data.BuildCount = iCurBuildCount;
    data.CanBuildIndex = canBuildIndex;
    return Start<BuildTask>(iWorker, TaskType::Build, std::move(data));
}

bool PlayerTaskManger::Return(IWorker* iWorker, WorkStage iCurStage, int iCurBlockIndex) {
    TaskDataBase data;
    data.CurStage = iCurStage;
    data.BlockIndex = iCurBlockIndex;
    data.Way = RoutesManager::GetPlayReturnWay(iWorker, iCurBlockIndex);
    return Start<MoveTask>(iWorker, TaskType::Return, std::move(data));
}

bool PlayerTaskManger::EnterStartWorkShop(IWorker* iWorker, WorkStage iCurStage, int iCurPosIndex) {
    TaskDataBase data;
    data.CurStage = iCurStage;
    data.PosIndex = iCurPosIndex;
    if (DogHouseController* house = WorldHouseController::Instance().GetNewestHouse()) {
        data.WorkShop = house->WorkShop.Get();
    }
    data.Way = RoutesManager::GetPlayerEnterWorkShopWay(iWorker, iCurStage, iCurPosIndex);
    return Start<MoveTask>(iWorker, TaskType::EnterStartWorkShop, std::move(data));
}

void PlayerTaskManger::OnTaskStart(IWorker* iWorker, TaskDataBase& iData, int iId) {
    TaskBase* task = Find(iId);
    if (iWorker == nullptr || task == nullptr) {
        return;
    }
    I("OnTaskStart():{0} TaskID:{1} TaskType:{2}", iWorker->Self()->Name(), iId,
      TaskTypeName(task->Type));
    switch (task->Type) {
        case TaskType::WaitingForLoad:
            iWorker->SetWait();
            break;
        case TaskType::SetOut:
            if (iData.CurStage == WorkStage::Pothling) {
                iWorker->ShowEquipments(2);
                iWorker->SetRun();
            } else {
                iWorker->SetHandle(iWorker->playerBuildData().CurBuildIndex,
                                   iWorker->playerBuildData().CurStepIndex);
            }
            break;
        case TaskType::Return:
        case TaskType::TakePosition:
            iWorker->SetRun();
            break;
        default:
            break;
    }
}

void PlayerTaskManger::OnTaskCompleted(IWorker* iWorker, TaskDataBase& iData, int iId) {
    TaskBase* ended = Find(iId);
    const TaskType type = ended != nullptr ? ended->Type : TaskType::None;
    if (iWorker != nullptr) {
        I("OnTaskCompleted():{0} TaskID:{1} TaskType:{2}", iWorker->Self()->Name(), iId,
          TaskTypeName(type));
    }
    _removeQueue.push_back(iId);
    TaskBase* current = CurTask(iWorker);
    if (iWorker == nullptr || current == nullptr || current->Interrupted() ||
        (type == TaskType::StandByForResource && current->Type == TaskType::WaitingForLoad)) {
        return;
    }
    if (WorldHouseController::Instance().GetNewestHouse() == nullptr) {
        E("OnTaskCompleted():GetNewestHouse Failed!!");
        return;
    }
    const TaskDataBase data = iData;
    switch (type) {
        case TaskType::TakePosition:
        case TaskType::StandByForResource:
        case TaskType::EnterStartWorkShop:
            Arrive(iWorker, data);
            break;
        case TaskType::WaitingForLoad:
            SetOut(iWorker, data.PosIndex, data.WorkShop);
            break;
        case TaskType::SetOut:
            Build(iWorker, data.CurStage, data.BlockIndex, data.StepIndex, data.BuildCount,
                  data.CanBuildIndex);
            break;
        case TaskType::Build:
            Return(iWorker, data.CurStage, data.BlockIndex);
            break;
        case TaskType::Return:
            EnterStartWorkShop(iWorker, data.CurStage, 0);
            break;
        default:
            break;
    }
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
    if (!iWorker->IsBuilding()) {
        bus.Trigger("OnShowWorkBenchUI");
        StandByTaskForLoad(iWorker, iData.CurStage, iData.PosIndex, iData.WorkShop);
    }
    bus.RemoveEventListener(this);
    engine::Handle<engine::Component> worker(iWorker->AsComponent());
    const TaskDataBase data = iData;
    bus.AddEventListener("OnPlayerStartWork", this, [this, worker, data] {
        EventListenerManager::Instance().RemoveEventListener(this);
        auto* w = dynamic_cast<IWorker*>(worker.Get());
        if (w == nullptr) {
            return;
        }
        w->IsBuilding(true);
        if (auto* player = dynamic_cast<hx::Player*>(w)) {
            player->InterrupteCurTask();
        } else {
            InterruptCurTask(w);
        }
        StartLoad(w, data.CurStage, data.PosIndex, data.WorkShop);
    });
}

}  // namespace hx
