// The worker's side of the material cycle (members of WorkerBase): whether its work uses
// material up, whether it carries something, the stock checks, the reserve checks and the
// hand-in; a special guest's work place; the reactions to the house's stage; the worker-side
// dispatcher of its own chain's task ends; and the base's own way movement.
#include <charconv>
#include <cstdio>
#include <limits>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/LoggingBehaviour.h"
#include "core/NumberUtil.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/SpecialGuestInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tasks/TaskLinker.h"
#include "ui/UIWorkerWaiting.h"
#include "workers/WorkerBase.h"
#include "world/BrickResourceManager.h"
#include "world/DogHouseController.h"
#include "world/HouseManager.h"
#include "world/WorldHouseController.h"

namespace hx {

namespace {

// A stock as a number; an empty or non-numeric text counts as 0.
double StockValue(const std::string& iText) {
    // The numeric test comes before the conversion, so ConvertToNumber is only called on text that
    // IsNumeric accepts.
    return NumberUtil::IsNumeric(iText) ? NumberUtil::ConvertToNumber(iText) : 0.0;
}

}  // namespace

int WorkerBase::WorkIndex() {
    // The guest lookup is made for special workers alone, so another worker whose ID happens to
    // match a guest record still gets -1.
    GuestInfo* guest = IsSpecialWorker() ? SpecialGuestInfo::GetDataById(ID()) : nullptr;
    return guest != nullptr ? guest->WorkIndex() : -1;
}

void WorkerBase::SaveWorkIndex(int iIndex) {
    if (GuestInfo* guest = IsSpecialWorker() ? SpecialGuestInfo::GetDataById(ID()) : nullptr) {
        guest->WorkIndex(iIndex);
    }
}

bool WorkerBase::IsCostingResource() const {
    // The answer depends on the role and the current stage together, so it can change whenever
    // TaskType does. A player in Build uses material up, and the same player in Pothling does not.
    if (IsPlayer()) {
        return TaskType() == WorkStage::Build || TaskType() == WorkStage::Watering;
    }
    if (IsNormalWorker()) {
        return TaskType() == WorkStage::Pothling;
    }
    return false;
}

bool WorkerBase::HadHoldResource() const {
    const std::string held = HoldResource();
    // The held amount starts as "0", so a number alone is no proof of a load; it must be above
    // zero. Otherwise the two carrying states decide.
    if (NumberUtil::IsNumeric(held) && NumberUtil::ConvertToNumber(held) > 0.0) {
        return true;
    }
    return State() == WorkState::Handle || State() == WorkState::HandleSwim;
}

bool WorkerBase::CheckResourcesEnough() {
    const std::string stock =
        GameDataManager::Instance().GetGameData().playerInfo.CurrentBrickResources();
    const std::string need = GetWrickNums();
    // An empty stock is compared as "0", and a stock equal to the need is enough: 50 against 50
    // passes, 30 against 50 fails.
    if (NumberUtil::CompareTwoStringNum(stock.empty() ? "0" : stock, need) < 0) {
        return false;
    }
    // This check also has a side effect: success ends the waiting mark, while failure leaves it as
    // it was. Callers that want the mark set must set it after the check.
    WaitingForResource = false;
    return true;
}

void WorkerBase::CostResources() {
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    const std::string stock =
        player.CurrentBrickResources().empty() ? std::string("0") : player.CurrentBrickResources();
    const std::string need = GetWrickNums();
    // The cost is taken whole or not at all. With a need of 50, a stock of 120 becomes 70, while a
    // stock of 30 stays 30 and the caller is not told.
    if (NumberUtil::CompareTwoStringNum(stock, need) >= 0) {
        player.CurrentBrickResources(NumberUtil::GalaxySub(stock, need));
    }
}

bool WorkerBase::IsReserveFull() const {
    if (IsNormalWorker()) {
        return false;
    }
    const std::string limitText = BrickResourceManager::GetLimitResources();
    const double limit = StockValue(limitText);
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    // Built by a returning lambda rather than assigned: GCC 12 sees a false overlap in the
    // assignment of a literal at -O3 (-Wrestrict).
    const std::string stock = [&]() -> std::string {
        // The stage picks which of the three stocks is measured against the one shared limit. In
        // any other stage the stock counts as 0, which is full only when the limit is 0 or less.
        switch (TaskType()) {
            case WorkStage::Build:
                return player.CurrentBrickResources();
            case WorkStage::Pothling:
                return player.CurrentSoilResources();
            case WorkStage::Watering:
                return player.CurrentWaterResources();
            default:
                return "0";
        }
    }();
    // Reaching the limit already counts as full: 200 of 200 is full, 199 is not.
    return StockValue(stock) >= limit;
}

void WorkerBase::HandleResources() {
    BrickResourceManager::HandleWorkerResources(Type(), 0, GetWrickNums());
}

int WorkerBase::GetCanBuildingCount() {
    const std::string bricks = GetWrickNums();
    int count = 0;
    const auto [end, error] = std::from_chars(bricks.data(), bricks.data() + bricks.size(), count);
    // The whole text has to be consumed. "12" gives 12, "12.5" stops at the point and gives 0, an
    // empty text gives 0, and "99999999999" does not fit an int and gives the largest one.
    if (error != std::errc() || end != bricks.data() + bricks.size()) {
        // Out of range or not a whole number: the largest count, or none.
        return error == std::errc::result_out_of_range ? std::numeric_limits<int>::max() : 0;
    }
    return count;
}

int WorkerBase::WithHoldingResources(int iBrickNum) {
    // The house receives the brick number as text along with this worker's own count from
    // GetWrickNums. The return value is simply the argument, not a result of the booking.
    HouseManager::Instance().WithHoldingBrickResources(std::to_string(iBrickNum),
                                                       GetCanBuildingCount());
    return iBrickNum;
}

bool WorkerBase::CheckReserveResource() {
    // CheckResourcesEnough stands last because it can clear WaitingForResource. Short-circuiting
    // keeps that flag untouched for normal workers and for work that uses nothing up.
    if (IsCostingResource() && !IsNormalWorker() && !CheckResourcesEnough()) {
        LoggingBehaviour::E(this, "CheckReserveResource():资源不足，进入待机");
        StartToStandBy(WorkTaskType::StandByForResource);
        return false;
    }
    return true;
}

bool WorkerBase::CheckReserveFull() {
    // The result reads the other way round from CheckReserveResource: true here means the worker
    // was stopped.
    if (!IsCostingResource() && IsReserveFull()) {
        LoggingBehaviour::E(this, "CheckReserveFull():资源满仓，进入待机");
        StartToStandBy(WorkTaskType::StandByForCostResource);
        return true;
    }
    return false;
}

void WorkerBase::Activate(bool iFirstMove) {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    // Without a house neither the first-move flag nor the stage changes, so the worker keeps its
    // earlier values.
    if (house == nullptr) {
        LoggingBehaviour::E(this, "Activate():GetNewestHouse Failed!!");
        return;
    }
    FirstMoveFlag = iFirstMove;
    TaskType(house->Stage());
}

void WorkerBase::OnTaskCompleted(int iTaskId, WorkTaskType iType) {
    LoggingBehaviour::I(this, "OnTaskCompleted():TaskID:{0} WorkTaskType:{1}", iTaskId,
                        WorkTaskTypeName(iType));
    // The hook of a kind runs before the chain moves on. Kinds that only log, and those without a
    // case, still advance the chain below.
    switch (iType) {
        case WorkTaskType::TakePosition:
            LoggingBehaviour::I(this, "OnTaskCompleted():复位起始点!");
            OnResetInitPosCompleted();
            break;
        case WorkTaskType::MoveToStandBy:
            LoggingBehaviour::I(this, "OnTaskCompleted():已经移动到待机位置!");
            break;
        case WorkTaskType::WaitingForLoad:
            LoggingBehaviour::I(this, "OnTaskCompleted():等待装货结束!");
            OnWaitingForLoadCompleted();
            break;
        case WorkTaskType::WaitingForUnLoad:
            LoggingBehaviour::I(this, "OnTaskCompleted():卸货结束!");
            OnWaitingForUnLoadCompleted();
            break;
        case WorkTaskType::StandByForResource:
            LoggingBehaviour::I(this, "OnTaskCompleted():资源已补足，待机任务结束!");
            break;
        case WorkTaskType::StandByForCostResource:
            LoggingBehaviour::I(this, "OnTaskCompleted():资源已消耗，待机任务结束!");
            break;
        case WorkTaskType::SetOut:
            LoggingBehaviour::I(this, "OnTaskCompleted():出发到达!");
            OnSetOutCompleted();
            break;
        case WorkTaskType::Return:
            LoggingBehaviour::I(this, "OnTaskCompleted():返回到达结束!");
            OnReturnCompleted();
            break;
        default:
            break;
    }
    // The chain is fetched after the hook, so a hook that replaces or drops it leaves no stale
    // pointer here. MoveNextTask has to precede Execute, which is meant for the next task.
    if (hx::TaskLinker* chain = TaskLinker()) {
        chain->MoveNextTask();
        chain->Execute();
    }
}

void WorkerBase::OnResetInitPosCompleted() {
    // The result can be ignored because the check starts the stand-by itself.
    CheckReserveResource();
}

void WorkerBase::OnReturnCompleted() {
    // A player returning in Build needs material for the next trip, so the stock is checked; one
    // returning in Pothling brings material, so the room is checked.
    if (IsCostingResource()) {
        CheckReserveResource();
    } else {
        CheckReserveFull();
    }
}

void WorkerBase::RegisterEvents() {
    EventListenerManager& bus = EventListenerManager::Instance();
    // The callbacks hold a handle instead of the raw pointer and resolve it at each event. When it
    // yields null, dynamic_cast yields null too and the event is ignored.
    engine::Handle<engine::Component> self(this);
    bus.AddEventListener(ListenerType::OnRefreshResourceNum, this, [self] {
        if (auto* worker = dynamic_cast<WorkerBase*>(self.Get())) {
            worker->NeedCheckResources();
        }
    });
    bus.AddEventListener(ListenerType::OnWorldWorkStageChanged, this,
                         EventListenerManager::CallbackPrm([self](const EventArgs& iArgs) {
                             if (auto* worker = dynamic_cast<WorkerBase*>(self.Get())) {
                                 worker->ResetTaskTypeByStage(iArgs);
                             }
                         }));
}

void WorkerBase::NeedCheckResources() {
    _isEnoughResource = CheckResourcesEnough();
    // Only a worker that OnMoveReached halted at the start for lack of material is set going here.
    // With a need of 50 and a stock of 30 it waits; a refresh at 60 calls the reached callback as
    // a forward arrival. The callback is empty until StartMove has stored one.
    if (_backToStart && _isEnoughResource && _onReached) {
        _onReached(Type(), TaskType(), ID(), false);
    }
}

void WorkerBase::ResetTaskTypeByStage(const EventArgs& iArgs) {
    // The emptiness test must come first, since the type test reads element 0.
    if (iArgs.empty() || !iArgs[0].Is<int>()) {
        LoggingBehaviour::E(this, "ResetTaskTypeByStage():the stage change carries no stage");
        return;
    }
    // The stage is stored before the refresh event goes out, because NeedCheckResources passes
    // TaskType on to the reached callback.
    TaskType(static_cast<WorkStage>(iArgs[0].Get<int>()));
    EventListenerManager::Instance().Trigger(ListenerType::OnRefreshResourceNum);
}

void WorkerBase::StartMove(const std::vector<engine::GameObject*>& iWay, OnWorkerReached iOnReach) {
    // An empty way returns before anything is stored, so the previous callback and points stay in
    // force.
    if (iWay.empty()) {
        LoggingBehaviour::E(this, "StartMove():移动路线无效或没有路线节点信息！");
        return;
    }
    _onReached = std::move(iOnReach);
    const glm::vec3 here = GetTransform()->Position();
    // The way begins at the worker's own position, and null points are skipped. Each point keeps
    // its x and z but takes the worker's height: from (0, 2, 0), a point at (5, 7, 3) is stored as
    // (5, 2, 3).
    _way.push_back(here);
    for (engine::GameObject* point : iWay) {
        if (point != nullptr) {
            const glm::vec3 at = point->GetTransform().Position();
            _way.push_back(glm::vec3(at.x, here.y, at.z));
        }
    }
    // No way end reached yet on this way.
    _firstReach = true;
}

namespace {

std::string PointText(const glm::vec3& iPoint) {
    char text[96];
    // snprintf never writes past the buffer: a longer text is cut to 95 characters and still
    // terminated.
    std::snprintf(text, sizeof text, "(%f, %f, %f)", static_cast<double>(iPoint.x),
                  static_cast<double>(iPoint.y), static_cast<double>(iPoint.z));
    return text;
}

}  // namespace

void WorkerBase::OnMoveReached(bool iLoop, int iLoopCount, bool iReverseMove,
                               const glm::vec3& iStartPos, const glm::vec3& iEndPos,
                               bool iNeedWaiting) {
    LoggingBehaviour::I(this,
                        "StartMove():OnMoveReached():Loop({0}):{1} ReverseMove:{2} "
                        "NeedWaiting:{3} StartPos:{4} EndPos:{5}",
                        iLoopCount, iLoop, iReverseMove, iNeedWaiting, PointText(iStartPos),
                        PointText(iEndPos));
    // The result is kept in the field because OnWorkWaitingEnd reads it when the wait is over.
    _isEnoughResource = CheckResourcesEnough();
    _backToStart = false;
    if (iReverseMove) {
        // Set after the stock check, which would otherwise clear it again. A backward arrival goes
        // on to the wait even when material is short.
        WaitingForResource = true;
    } else if (!_isEnoughResource) {
        LoggingBehaviour::E(this, "OnMoveReached():没有足够的资源，开始待机!");
        SetWait();
        // Both flags are set before the event, since NeedCheckResources reads _backToStart when
        // the refresh reaches this worker. The return then skips the wait panel and the idle
        // state.
        _backToStart = true;
        _firstReach = false;
        EventListenerManager::Instance().Trigger(ListenerType::OnRefreshResourceNum);
        return;
    }
    if (iNeedWaiting) {
        engine::Transform* body = Body();
        if (UIWorkerWaiting* panel = UIWorkerWaiting::Open(); panel != nullptr && Self()) {
            engine::Handle<engine::Component> self(this);
            // The wait ends later than this call, so its callback goes through a handle as well.
            // Without a body the panel is given the worker's own object.
            panel->OnInitPercentByInstanceId(
                Self()->InstanceId(), body != nullptr ? &body->GetGameObject() : Self(),
                GetWorkWaitingTime(iReverseMove), iLoop, iReverseMove,
                [self](bool iLoopEnd, bool iReverseEnd) {
                    if (auto* worker = dynamic_cast<WorkerBase*>(self.Get())) {
                        worker->OnWorkWaitingEnd(iLoopEnd, iReverseEnd);
                    }
                },
                this, WorkTaskType::WaitingForBuild);
        }
    }
    _firstReach = false;
    // OnWorkWaitingEnd resumes work only from the Idle state, so this state matters beyond the
    // animation.
    SetIdle(nullptr);
}

void WorkerBase::OnWorkWaitingEnd(bool iLoop, bool iReverseMove) {
    LoggingBehaviour::I(this, "OnWorkWaitingEnd():Loop({0}): ReverseMove:{1}", iLoop, iReverseMove);
    if (_onReached) {
        // The callback runs before the cost is taken, so it still sees the stock as it was during
        // the wait.
        _onReached(Type(), TaskType(), ID(), iReverseMove);
    }
    if (iReverseMove) {
        SetRun();
    } else {
        // Only a forward end pays. ResumeWork then relies on the last stored stock check, not on a
        // new one made after the payment.
        CostResources();
        if (_isEnoughResource && State() == WorkState::Idle) {
            ResumeWork();
        }
    }
    WaitingForResource = false;
    // Sent last, so listeners check the stock after the payment: with 120 in stock and a need of
    // 50 they see 70.
    EventListenerManager::Instance().Trigger(ListenerType::OnRefreshResourceNum);
}

}  // namespace hx
