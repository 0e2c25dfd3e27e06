/*
 * Runs the workers' round as a chain of tasks: out to a resource station, work there, the way
 * back, up the workshop's places, unloading, and out again. Each step is a method that fills a
 * data record and starts a task; OnTaskStartImpl then sets the worker's state and frees the place
 * it leaves, and OnTaskCompletedImpl reads the type from the record to choose the next step.
 * WorkShopDecision settles at a place whether to move up, wait, unload or set out. A worker that
 * finds no station is kept in _waitingForStation until Tick sends it again.
 */
#include "tasks/NormalTaskManger.h"

#include <algorithm>
#include <unordered_set>

#include "engine/scene/GameObject.h"
#include "tasks/ResourceStationInfo.h"
#include "tasks/ResourceStationManager.h"
#include "tasks/RoutesManager.h"
#include "workers/WorkersFactory.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/WorldHouseController.h"

namespace hx {

std::unique_ptr<NormalTaskManger> NormalTaskManger::instance_;

namespace {

std::string NameOf(const IWorker* iWorker) {
    return iWorker != nullptr && iWorker->Self() != nullptr ? iWorker->Self()->Name()
                                                            : std::string();
}

}  // namespace

// Built on first use. After ResetInstance the next call builds a new manager, and references taken
// before are no longer valid.
NormalTaskManger& NormalTaskManger::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<NormalTaskManger>();
    }
    return *instance_;
}

void NormalTaskManger::ResetInstance() {
    instance_.reset();
}

NormalTaskManger::NormalTaskManger() {
    PlayRole = WorkerType::Normal;
    Mode = TaskMode::Single;
}

void NormalTaskManger::Tick() {
    if (_stationAvailable && !_waitingForStation.empty()) {
        _stationAvailable = false;
        // The list is taken over before the loop because SetOut adds a worker again when there is
        // still no station; growing the member while walking it would invalidate the iteration.
        std::vector<engine::Handle<engine::Component>> waiting = std::move(_waitingForStation);
        _waitingForStation.clear();
        DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
        for (const auto& handle : waiting) {
            auto* worker = dynamic_cast<IWorker*>(handle.Get());
            if (worker == nullptr || worker->PrepareForRelease() || house == nullptr) {
                continue;
            }
            // Only a worker still standing without a task of its own is sent again.
            if (worker->CurTask() != nullptr && !worker->CurTask()->Stoped()) {
                continue;
            }
            SetOut(worker, house->Stage(), 0, nullptr);
        }
    }
    // A signal lasts for one Tick only: one that comes while nobody waits is dropped here too.
    _stationAvailable = false;
    Update();
}

void NormalTaskManger::Assignment(WorkerType iPlayRole) {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        return;
    }
    // SetOut can fail and leave the worker idle, so the ids already offered go into the next
    // lookup; without them the loop could be given the same worker forever.
    std::unordered_set<std::int64_t> offered;
    while (IWorker* worker =
               WorkersFactory::Instance().GetNextIdlesWorkerByType(iPlayRole, offered)) {
        offered.insert(worker->Self() != nullptr ? worker->Self()->InstanceId() : 0);
        SetOut(worker, house->Stage(), 0, nullptr);
        worker->Working(true);
    }
}

bool NormalTaskManger::TakePosition(IWorker* iWorker, bool isInit) {
    (void)isInit;
    if (iWorker == nullptr || iWorker->PrepareForRelease()) {
        return false;
    }
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        E("TakePosition():GetNewestHouse Failed!");
        return false;
    }
    const WorkStage stage = house->Stage();
    auto task = CreateMoveTask(iWorker, stage, WorkTaskType::TakePosition,
                               RoutesManager::Instance().GetNormalTakePositionWay(iWorker, stage));
    return Run(iWorker, task, "TakePosition():CreateMoveTask Failed!", true);
}

bool NormalTaskManger::SetOut(IWorker* iWorker, WorkStage iCurStage, int iDestPosIndex,
                              const std::shared_ptr<WorkShop>& iWorkShop) {
    if (iWorker == nullptr || iWorker->PrepareForRelease()) {
        return false;
    }
    std::shared_ptr<ResourceStationInfo> station =
        ResourceStationManager::Instance().GetResourceStation(iWorker);
    if (station == nullptr) {
        iWorker->SetWait();
        // Not left waiting for good: offered again once a station is placed or a place frees.
        engine::Handle<engine::Component> handle(iWorker->AsComponent());
        if (std::find(_waitingForStation.begin(), _waitingForStation.end(), handle) ==
            _waitingForStation.end()) {
            _waitingForStation.push_back(handle);
        }
        iWorker->CurTask(nullptr);
        // Otherwise the workshop place is freed when the SetOut task starts. No task starts here,
        // so it is freed directly and does not stay occupied by a worker with nothing to do there.
        if (iWorkShop != nullptr) {
            iWorkShop->Leave(iDestPosIndex, iWorker);
        }
        return false;
    }
    std::optional<std::deque<glm::vec3>> points;
    if (BuildingManager::Instance().isEventScene) {
        iWorker->currentWorkFloorIndex(station->workFloorIndex);
        points = RoutesManager::Instance().GetEventSetOutWay(iWorker, station->standByPos);
    } else {
        const glm::vec3 from =
            iWorker->Self() != nullptr ? iWorker->Self()->GetTransform().Position() : glm::vec3(0);
        points = RoutesManager::Instance().GetPathFindingWay(from, station->standByPos);
    }
    auto data = std::make_shared<SetOutTaskData>();
    data->WorkTaskType = WorkTaskType::SetOut;
    data->TurnSpeed = 10.0f;
    data->CurStage = iCurStage;
    // The workshop place the worker is leaving, not one it goes to: OnTaskStartImpl passes it to
    // Leave.
    data->PosIndex = iDestPosIndex;
    data->WorkShop = iWorkShop;
    data->ResourceStation = station;
    data->Way = std::make_shared<MoveWay>();
    // Without a path the way is present but has no points, and MoveTask treats such a way as
    // already walked.
    if (points) {
        data->Way->Points = std::move(*points);
    }
    auto task = Make<SetOutTask>(iWorker, data);
    if (task == nullptr) {
        E("SetOut():CreateSetOutTask Failed!");
        // The station was taken above; without a task that walks there its place has to be given
        // back, or it would stay occupied.
        ResourceStationManager::Instance().LeaveResourceStation(station->instanceId, iWorker);
        return false;
    }
    return Run(iWorker, task, nullptr, true);
}

bool NormalTaskManger::StartWork(IWorker* iWorker, WorkStage iCurStage,
                                 const std::shared_ptr<ResourceStationInfo>& iStation) {
    if (iWorker == nullptr || iWorker->PrepareForRelease()) {
        return false;
    }
    auto data = std::make_shared<WorkTaskData>();
    data->WorkTaskType = WorkTaskType::Work;
    data->CurStage = iCurStage;
    data->ResourceStation = iStation;
    return Start<WorkTask>(iWorker, data, "StartWork():CreateWorkTask Failed!");
}

bool NormalTaskManger::Return(IWorker* iWorker, WorkStage iCurStage) {
    if (iWorker == nullptr || iWorker->PrepareForRelease()) {
        return false;
    }
    std::shared_ptr<MoveWay> way = RoutesManager::Instance().GetNormalReturnWay(iWorker, iCurStage);
    if (way == nullptr) {
        E("Return():GetNormalReturnWay() Failed!!(Worker:{0} Stage:{1})", NameOf(iWorker),
          static_cast<int>(iCurStage));
        return false;
    }
    auto task = CreateReturnTask(iWorker, iCurStage, way, -1);
    return Run(iWorker, task, "Return():CreateReturnTask Failed!");
}

bool NormalTaskManger::EnterStartWorkShop(IWorker* iWorker, WorkStage iCurStage, int iCurPosIndex) {
    if (iWorker == nullptr || iWorker->PrepareForRelease()) {
        return false;
    }
    std::shared_ptr<MoveWay> way =
        RoutesManager::Instance().GetNormalEnterStartWorkShopWay(iWorker, iCurStage, iCurPosIndex);
    if (way == nullptr) {
        E("EnterStartWorkShop():GetNormalEnterStartWorkShopWay Failed!(Worker:{0} Pos:{1})",
          NameOf(iWorker), iCurPosIndex);
        return false;
    }
    auto data = std::make_shared<EnterWorkShopTaskData>();
    data->WorkTaskType = WorkTaskType::EnterStartWorkShop;
    data->CurStage = iCurStage;
    data->Way = way;
    // The way tells which place is left and which is reached, so when this step completes the
    // record's PosIndex is the worker's new place and the next decision starts from it.
    data->LastPosIndex = way->LastPosIndex;
    data->PosIndex = way->PosIndex;
    data->WorkShop = way->WorkShop;
    auto task = Make<EnterWorkShopTask>(iWorker, data);
    if (task == nullptr) {
        E("EnterStartWorkShop():CreateEnterWorkShopTask Failed!");
        return false;
    }
    // Set before Run, since MoveTask passes on a per-point callback only if there is one when the
    // walk starts. It captures the manager, which must outlive the task.
    task->OnEachReached = [this](IWorker* w, EnterWorkShopTaskData* d, int id) {
        OnEachMoveReachedWhenEnterWorkShop(w, d, id);
    };
    return Run(iWorker, task, nullptr);
}

bool NormalTaskManger::StartUnLoad(IWorker* iWorker, WorkStage iCurStage, int iCurPosIndex,
                                   const std::shared_ptr<WorkShop>& iCurWorkShop) {
    if (iWorker == nullptr || iWorker->PrepareForRelease()) {
        return false;
    }
    auto data = std::make_shared<WaitTaskData>();
    data->WorkTaskType = WorkTaskType::WaitingForUnLoad;
    data->CurStage = iCurStage;
    // The value is used as a duration, so a larger one means a longer wait; at 0 OnTaskStartImpl
    // also leaves out SetWait.
    data->WaitTime = iWorker->UnLoadSpeed();
    data->PosIndex = iCurPosIndex;
    data->WorkShop = iCurWorkShop;
    return Start<WaitTask>(iWorker, data, "StartUnLoad():CreateLoadTask Failed!");
}

void NormalTaskManger::OnTaskStartImpl(IWorker* iWorker, TaskDataBase* iData, int iId) {
    if (iWorker == nullptr || iData == nullptr) {
        return;
    }
    I("OnTaskStart():{0} TaskID:{1} TaskType:{2}", NameOf(iWorker), iId,
      WorkTaskTypeName(iData->WorkTaskType));
    switch (iData->WorkTaskType) {
        case WorkTaskType::SetOut:
            iWorker->SetRun();
            if (iData->WorkShop != nullptr) {
                iData->WorkShop->Leave(iData->PosIndex, iWorker);
            }
            break;
        case WorkTaskType::Work:
            iWorker->HoldResource("1");
            break;
        case WorkTaskType::Return:
            iWorker->SetHandle(-1, -1);
            break;
        case WorkTaskType::EnterStartWorkShop:
            // A worker that runs or carries keeps that state; from another one, such as waiting in
            // the queue, it changes to running.
            if (iWorker->State() != WorkState::Run && iWorker->State() != WorkState::Handle) {
                iWorker->SetRun();
            }
            // Going from place 1 to place 2 frees place 1; with equal indexes the worker is not
            // changing places and keeps its own.
            if (iData->LastPosIndex != iData->PosIndex && iData->WorkShop != nullptr) {
                iData->WorkShop->Leave(iData->LastPosIndex, iWorker);
            }
            break;
        case WorkTaskType::WaitingForUnLoad:
            iWorker->ReleaseHandleGoods();
            iWorker->ShowEquipments(0);
            if (iWorker->UnLoadSpeed() > 0.0f) {
                iWorker->SetWait();
            }
            break;
        case WorkTaskType::TakePosition:
            iWorker->SetRun();
            break;
        default:
            break;
    }
}

void NormalTaskManger::OnTaskCompletedImpl(IWorker* iWorker, TaskDataBase* iData, int iId) {
    if (!CompletionLeadsOn(iWorker, iData, iId)) {
        return;
    }
    // Copied first: starting the next task can replace the finished one, and its record may go
    // with it. The copied pointer also keeps the workshop alive meanwhile.
    const WorkTaskType type = iData->WorkTaskType;
    const WorkStage s = iData->CurStage;
    const int p = iData->PosIndex;
    const std::shared_ptr<WorkShop> w = iData->WorkShop;
    switch (type) {
        case WorkTaskType::TakePosition:
            WorkShopDecision(iWorker, *iData, true);
            break;
        case WorkTaskType::EnterStartWorkShop:
            WorkShopDecision(iWorker, *iData, false);
            break;
        case WorkTaskType::WaitingForUnLoad:
            // SetOut comes first because it gives up place p, at the start of its task or directly
            // when there is no station; only then is the next worker told.
            SetOut(iWorker, s, p, w);
            NotifyNextWorker(iWorker, s, p, w);
            iWorker->HandleResources();
            iWorker->ReleaseHandleGoods();
            break;
        case WorkTaskType::Work:
            Return(iWorker, s);
            break;
        case WorkTaskType::SetOut:
            StartWork(iWorker, s, iData->ResourceStation);
            iWorker->ReleaseHandleGoods();
            break;
        case WorkTaskType::Return:
            EnterStartWorkShop(iWorker, s, p);
            break;
        default:
            break;
    }
}

void NormalTaskManger::WorkShopDecision(IWorker* iWorker, const TaskDataBase& iData,
                                        bool iAfterTakePosition) {
    const std::shared_ptr<WorkShop> w = iData.WorkShop;
    if (w == nullptr) {
        return;
    }
    const WorkStage s = iData.CurStage;
    const int p = iData.PosIndex;
    // Entered before the check below, so the worker holds its own place while the next one is
    // tested.
    if (iAfterTakePosition) {
        w->Enter(p, iWorker);
    }
    // Blocked means that the next place is taken or that there is none: if the last place is 3, a
    // worker at 3 is blocked in any case, one at 1 only while the place ahead is taken.
    const bool blocked = w->IsAnyBodyAtNextEnterPos(p, true) || w->IsAtMaxPos(p);
    if (!blocked) {
        EnterStartWorkShop(iWorker, s, p);
        if (iData.LastPosIndex != -1) {
            NotifyNextWorker(iWorker, s, iData.LastPosIndex, w);
        }
        w->Leave(p, iWorker);
        return;
    }
    // In Single mode only the last place leads on to unloading: with places 0 to 3, a worker
    // blocked at 1 waits there, while in another mode it goes on below and unloads or sets out
    // from place 1.
    if (Mode == TaskMode::Single) {
        if (iData.LastPosIndex != -1) {
            NotifyNextWorker(iWorker, s, iData.LastPosIndex, w);
        }
        if (!w->IsAtMaxPos(p)) {
            iWorker->SetWait();
            return;
        }
    }
    // A worker without a resource skips unloading; here too SetOut precedes the notification, so
    // that place p is given up first.
    if (iWorker->HadHoldResource()) {
        StartUnLoad(iWorker, s, p, w);
    } else {
        SetOut(iWorker, s, p, w);
        NotifyNextWorker(iWorker, s, p, w);
    }
}

void NormalTaskManger::OnEachMoveReachedImpl(IWorker* iWorker, TaskDataBase* iData, int iId) {
    (void)iId;
    if (iData == nullptr) {
        return;
    }
    // Runs for each point reached and again while the worker stands at the end. PosIndex is the
    // place the walk leads to, whichever point was just reached.
    NotifyNextWorker(iWorker, iData->CurStage, iData->PosIndex, iData->WorkShop);
}

}  // namespace hx
