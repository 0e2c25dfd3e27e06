/*
 * Drives the builder through a loop in which the end of one task picks the next:
 * OnTaskCompletedImpl switches on the finished task's type and calls the method that creates the
 * following one, handing on stage, position and workshop. The loop rests in Arrive, where a very
 * long stand-by holds the builder until "OnPlayerStartWork" interrupts it and starts the load.
 * What to build is first read in SetOut, from the builder's playerBuildData, and then travels in
 * the task data to Build and Return. The manager is one instance made on first use, and its event
 * handler captures this, so the handler has to go before the instance does.
 */
#include "tasks/PlayerTaskManger.h"

#include <algorithm>

#include "core/EventListenerManager.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "platform/AdPointsController.h"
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
        // The handler registered in Arrive captures this; left on the bus, it would run on a
        // destroyed manager. The next Instance() call makes a new one.
        EventListenerManager::Instance().RemoveEventListener(instance_.get());
    }
    instance_.reset();
}

namespace {

// Gives an empty name for a missing worker or object, so a log line can be written in either case.
std::string NameOf(const IWorker* iWorker) {
    return iWorker != nullptr && iWorker->Self() != nullptr ? iWorker->Self()->Name()
                                                            : std::string();
}

}  // namespace

PlayerTaskManger::PlayerTaskManger() {
    PlayRole = WorkerType::Player;
    Mode = TaskMode::Single;
}

void PlayerTaskManger::Assignment(WorkerType iPlayRole) {
    (void)iPlayRole;
    hx::Player* player = WorkersFactory::Instance().Player.Get();
    // The role is ignored, as there is just this one builder to offer. TakePosition marks it as
    // working, so later offers pass it by until it is idle again.
    if (player != nullptr && !player->Working() && !player->PrepareForRelease()) {
        TakePosition(player, true);
    }
}

void PlayerTaskManger::Refresh() {
    if (hx::Player* player = WorkersFactory::Instance().Player.Get()) {
        // Unlike Assignment, this does not ask whether the builder is working, so one in the
        // middle of another task is sent to the queue as well.
        TakePosition(player, false);
    }
}

void PlayerTaskManger::Clear() {
    // The handler goes first, so a start event cannot begin a load once the tasks are dropped.
    EventListenerManager::Instance().RemoveEventListener(this);
    ClearNow();
}

void PlayerTaskManger::InterruptCurTask(IWorker* iWorker) {
    if (iWorker == nullptr) {
        return;
    }
    // The local shared pointer keeps the task alive until Interrupt returns, even if the worker
    // lets go of it meanwhile.
    if (const std::shared_ptr<ITask> task = iWorker->CurTask()) {
        task->Interrupt();
    }
}

bool PlayerTaskManger::TakePosition(IWorker* iWorker, bool isInit) {
    (void)isInit;
    // The newest house supplies the stage for both the route and the task, so without a house no
    // position can be taken.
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
    auto task = CreateMoveTask(iWorker, stage, WorkTaskType::TakePosition,
                               RoutesManager::Instance().GetPlayerTakePositionWay(iWorker, stage));
    if (task == nullptr) {
        E("TakePosition():CreateMoveTask Failed!");
        return false;
    }
    // Set only once the task exists: a failed creation leaves the builder idle, and Assignment can
    // offer it again.
    iWorker->Working(true);
    return Run(iWorker, task, "TakePosition():CreateMoveTask Failed!");
}

bool PlayerTaskManger::StandByTaskForLoad(IWorker* iWorker, WorkStage iCurStage, int iCurPosIndex,
                                          const std::shared_ptr<WorkShop>& iCurWorkShop) {
    auto data = std::make_shared<StandByTaskData>();
    data->WorkTaskType = WorkTaskType::StandByForResource;
    // 99999 seconds are more than 27 hours, so in practice the stand-by ends by interruption.
    // Should it run out, its completion goes to Arrive, which starts another one for a builder
    // that is not building.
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
    // The worker's LoadSpeed goes in unchanged as the wait time of the load.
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
    // Works on a copy, so the block, the step and the route all come from the same snapshot of the
    // build data.
    const PlayerBuildData d = iWorker->playerBuildData();
    auto data = std::make_shared<SetOutTaskData>();
    data->WorkTaskType = WorkTaskType::SetOut;
    // The stage is looked up from the block about to be built, not taken over from the load task
    // that just ended, so it can differ from the stage of the queue.
    data->CurStage = HouseManager::Instance().GetCurrentWorkerTypeByIndex(d.CurBuildIndex);
    data->BlockIndex = d.CurBuildIndex;
    data->StepIndex = d.CurStepIndex;
    data->CanBuildIndex = d.CanBuildIndex;
    // The brick count arrives as text; text that does not start with a number gives 0.
    data->BuildCount = std::atoi(iWorker->GetWrickNums().c_str());
    data->Way =
        RoutesManager::Instance().GetPlayerTransportWay(iWorker, d.CurBuildIndex, d.CurStepIndex);
    if (data->Way == nullptr) {
        E("SetOut():CreateSetOutTask Failed!");
        return false;
    }
    // The place being left is written onto the way first and then read back, so way and task data
    // name the same point and shop. OnTaskStartImpl uses that pair to free the point.
    data->Way->PosIndex = iCurPosIndex;
    data->Way->WorkShop = iCurWorkShop;
    data->LastPosIndex = data->Way->LastPosIndex;
    data->PosIndex = data->Way->PosIndex;
    data->WorkShop = data->Way->WorkShop;
    return Start<SetOutTask>(iWorker, data, "SetOut():CreateSetOutTask Failed!");
}

bool PlayerTaskManger::Build(IWorker* iWorker, WorkStage iCurStage, int iCurBlockIndex,
                             int iCurStepIndex, int iCurBuildCount, int canBuildIndex) {
    // A null worker merely skips the camera call here; the task is still passed to Start.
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
    if (iWorker == nullptr) {
        return false;
    }
    // The way back is chosen by the block just built, which is why the block index is carried
    // through the set-out and build data.
    const std::shared_ptr<MoveWay> way =
        RoutesManager::Instance().GetPlayReturnWay(iWorker, iCurBlockIndex);
    if (way == nullptr) {
        // A block without a configured route has no way back: the builder takes its place in
        // the queue again rather than staying at the brick for good.
        W("Return():block {0} has no route; taking the position again", iCurBlockIndex);
        return TakePosition(iWorker, false);
    }
    return Run(iWorker, CreateReturnTask(iWorker, iCurStage, way, iCurBlockIndex),
               "Return():CreateReturnTask Failed!");
}

bool PlayerTaskManger::EnterStartWorkShop(IWorker* iWorker, WorkStage iCurStage, int iCurPosIndex) {
    auto data = std::make_shared<EnterWorkShopTaskData>();
    data->WorkTaskType = WorkTaskType::EnterStartWorkShop;
    data->CurStage = iCurStage;
    data->Way =
        RoutesManager::Instance().GetPlayerEnterWorkShopWay(iWorker, iCurStage, iCurPosIndex);
    if (data->Way == nullptr) {
        E("EnterStartWorkShop():CreateEnterWorkShopTask Failed!");
        return false;
    }
    // The place comes from the way, not from the caller: iCurPosIndex goes into the route lookup,
    // and the way answers with the point and shop the task will use.
    data->LastPosIndex = data->Way->LastPosIndex;
    data->PosIndex = data->Way->PosIndex;
    data->WorkShop = data->Way->WorkShop;
    return Start<EnterWorkShopTask>(iWorker, data,
                                    "EnterStartWorkShop():CreateEnterWorkShopTask Failed!");
}

void PlayerTaskManger::OnTaskStartImpl(IWorker* iWorker, TaskDataBase* iData, int iTaskId) {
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
            // In the Pothling stage the builder lets go of its goods and runs with equipment 2. In
            // the other stages SetHandle is given the block and step as they stand in the build
            // data at the start of the walk.
            if (iData->CurStage == WorkStage::Pothling) {
                iWorker->ReleaseHandleGoods();
                iWorker->ShowEquipments(2);
                iWorker->SetRun();
            } else {
                iWorker->SetHandle(iWorker->playerBuildData().CurBuildIndex,
                                   iWorker->playerBuildData().CurStepIndex);
            }
            // Frees the queue point when the walk starts. After a load the completion has already
            // called Leave for the same point, so this is a second call with the same index and
            // worker.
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

void PlayerTaskManger::OnTaskCompletedImpl(IWorker* iWorker, TaskDataBase* iData, int iId) {
    if (!CompletionLeadsOn(iWorker, iData, iId)) {
        return;
    }
    if (WorldHouseController::Instance().GetNewestHouse() == nullptr) {
        E("OnTaskCompleted():GetNewestHouse Failed!!");
        return;
    }
    // Copied before the switch, because the calls below start new tasks and the old task's data
    // should not be needed after that.
    const WorkStage s = iData->CurStage;
    const int p = iData->PosIndex;
    const std::shared_ptr<WorkShop> w = iData->WorkShop;
    switch (iData->WorkTaskType) {
        // A finished walk, an expired stand-by and a move up the queue all end the same way: the
        // builder stands at its place and waits for the start event.
        case WorkTaskType::TakePosition:
        case WorkTaskType::StandByForResource:
        case WorkTaskType::EnterStartWorkShop:
            Arrive(iWorker, *iData);
            break;
        case WorkTaskType::WaitingForLoad:
            // The order matters: the point is freed, the resources are charged and the builder is
            // sent off before the next worker hears that point p is open. Told earlier, that
            // worker could be sent to a point still taken.
            if (w != nullptr) {
                w->Leave(p, iWorker);
            }
            iWorker->CostResources();
            SetOut(iWorker, p, w);
            NotifyNextWorker(iWorker, s, p, w);
            break;
        case WorkTaskType::SetOut:
            // The type tag and the data class have to agree. If the cast fails, an error is logged
            // and no further task is started, so the cycle stops here.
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
            // The block is finished with, so the builder asks for a way into the queue with index
            // 0 as its starting value.
            EnterStartWorkShop(iWorker, s, 0);
            break;
        default:
            break;
    }
}

void PlayerTaskManger::OnSupersededTaskEnded(IWorker* iWorker, TaskDataBase& iData,
                                             const ITask& iCurrent) {
    // A walk into the queue left behind gives up the point it took there, unless the newer
    // task stands on it.
    if (iData.WorkTaskType == WorkTaskType::TakePosition && iData.WorkShop != nullptr &&
        !(iCurrent.WorkShop() == iData.WorkShop && iCurrent.PosIndex() == iData.PosIndex)) {
        // For example, a walk to point 2 replaced by a task at point 0 of the same shop frees
        // point 2; if the newer task also has point 2 of that shop, the booking stays.
        iData.WorkShop->Leave(iData.PosIndex, iWorker);
    }
}

void PlayerTaskManger::TriggerArrivalPoints(int iCurBlockIndex) {
    // Tested from the highest limit down, so an arrival fires one branch at most: 14 and up, 10 to
    // 13, 7 to 9, or 3 to 6, and nothing below 3. Index 12 also passes the test for 7 but stops at
    // the second branch. In the 7 to 9 range nothing fires unless FirstClickItemShopBtn is set.
    if (iCurBlockIndex >= 14) {
        AdPointsController::Instance().TriggerAdPoint(EAdPointType::BoxShop);
    } else if (iCurBlockIndex >= 10) {
        AdPointsController::Instance().TriggerAdPoint(EAdPointType::SuperBuilder);
    } else if (iCurBlockIndex >= 7) {
        if (GameDataManager::Instance().GetGameData().otherInfo.FirstClickItemShopBtn) {
            EventListenerManager::Instance().Trigger("OnGuidConditionEvent",
                                                     {EventArg("ItemShop")});
        }
    } else if (iCurBlockIndex >= 3) {
        AdPointsController::Instance().TriggerAdPoint(EAdPointType::AirDrop);
    }
}

void PlayerTaskManger::Arrive(IWorker* iWorker, const TaskDataBase& iData) {
    if (DogHouseController* house = WorldHouseController::Instance().GetNewestHouse()) {
        TriggerArrivalPoints(house->CurBlockIndex());
    }
    EventListenerManager& bus = EventListenerManager::Instance();
    const WorkStage stage = iData.CurStage;
    const int posIndex = iData.PosIndex;
    const std::shared_ptr<WorkShop> shop = iData.WorkShop;
    // A builder already marked as building gets neither the bench panel nor a stand-by, but the
    // start handler below is registered for it as well.
    if (!iWorker->IsBuilding()) {
        bus.Trigger("OnShowworkBenchUI");
        StandByTaskForLoad(iWorker, stage, posIndex, shop);
    }
    // Arrive runs on each arrival; without removing the earlier handler, one start event would
    // begin several loads, some with an outdated position.
    bus.RemoveEventListener(this);
    // The handler may run long after this call, so it keeps a handle, which yields null for a
    // destroyed worker, where a raw pointer would dangle.
    engine::Handle<engine::Component> worker(iWorker->AsComponent());
    bus.AddEventListener("OnPlayerStartWork", this, [this, worker, stage, posIndex, shop] {
        // The handler works once: a second start event before the next arrival finds nobody
        // listening.
        EventListenerManager::Instance().RemoveEventListener(this);
        auto* w = dynamic_cast<IWorker*>(worker.Get());
        if (w == nullptr) {
            return;
        }
        // Marked as building before the stand-by is interrupted, so an arrival handled from here
        // on opens no second stand-by. The load starts last, once the old task is out of the way.
        w->IsBuilding(true);
        w->InterrupteCurTask();
        StartLoad(w, stage, posIndex, shop);
    });
}

}  // namespace hx
