/*
 * Builds walking ways: each is a MoveWay holding the points to walk through and, where a queue is
 * involved, the workshop and the positions left and reached. InitData has to run first, because it
 * sets the route data pointer and fills the front and left workshops that the other methods read.
 * A way method then picks a workshop by role and stage, asks it for a work point and fills the
 * way, either straight through the queue or by a detour. In the event scene, one-point workshops
 * made on demand replace the two queues. Some methods answer a failure with null and others with a
 * way that has no workshop, so callers must check for the form their method uses.
 */
#include "tasks/RoutesManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Bounds.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tasks/FindPathUtils.h"
#include "tasks/TaskText.h"
#include "tasks/Workbench.h"
#include "workers/IWorker.h"
#include "workers/WorkersFactory.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/HouseManager.h"
#include "world/HouseMesh.h"
#include "world/WorldHouseController.h"

namespace hx {

// Owns the one manager. It stays empty until Instance() is first called and is empty again after
// ResetInstance().
std::unique_ptr<RoutesManager> RoutesManager::instance_;

RoutesManager& RoutesManager::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<RoutesManager>();
    }
    return *instance_;
}

// Destroys the manager, so references taken from Instance() earlier dangle. The next Instance()
// call makes a new one without route data, which needs InitData again.
void RoutesManager::ResetInstance() {
    instance_.reset();
}

namespace {

// A missing worker or game object yields the origin, so a way built for one starts at (0,0,0)
// instead of failing.
glm::vec3 PosOf(const IWorker* iWorker) {
    if (iWorker == nullptr || iWorker->Self() == nullptr) {
        return glm::vec3(0.0f);
    }
    return iWorker->Self()->GetTransform().Position();
}

std::string NameOf(const IWorker* iWorker) {
    if (iWorker == nullptr || iWorker->Self() == nullptr) {
        return {};
    }
    return iWorker->Self()->Name();
}

bool IsBuilder(WorkerType iRole) {
    return WorkersFactory::IsPlayer(iRole);
}

// Lets the way methods pick a route without checking the worker first: a null worker counts as
// Unkown, and IsBuilder then decides its side like that of any other role.
WorkerType RoleOf(const IWorker* iWorker) {
    return iWorker != nullptr ? iWorker->GetPlayRole() : WorkerType::Unkown;
}

// The stages that have an end workshop outside the event scene. Idle is not among them, which is
// why GetEndRoute returns null for it.
bool IsWorkStage(WorkStage iStage) {
    return iStage == WorkStage::Build || iStage == WorkStage::Pothling ||
           iStage == WorkStage::Watering;
}

// The footprint of a placed object: its box mesh around its position (x and z matter).
Bounds FootprintOf(engine::GameObject* iObj) {
    // iObj is dereferenced unchecked, so callers must rule out null first.
    const engine::Transform& t = iObj->GetTransform();
    const HouseMesh* mesh = iObj->GetComponent<HouseMesh>();
    if (mesh == nullptr) {
        return Bounds{};
    }
    // glm::abs keeps the half extents non-negative under a mirrored scale, so the minimum corner
    // never exceeds the maximum. A Size of (2,1,4) with scale (1,1,-0.5) gives (1,0.5,1).
    const glm::vec3 half = glm::abs(mesh->Size * t.LossyScale()) * 0.5f;
    // The mesh offset is in local space and has to go through the transform; the object's position
    // alone would misplace the box of an off-centre mesh.
    const glm::vec3 centre = t.TransformPoint(mesh->Offset);
    return Bounds::FromMinMax(centre - half, centre + half);
}

}  // namespace

// The queue's points as far as they are sound: a point whose Index is not its queue position,
// or whose position is not finite, is logged and left out.
std::vector<StandByPoint> RoutesManager::SoundQueue(const RouteBound& iBound,
                                                    const char* iName) const {
    std::vector<StandByPoint> points;
    for (const StandByPoint& p : iBound.Points) {
        // The expected index is the number of points kept so far, so the result is always numbered
        // 0, 1, 2 without gaps. A dropped point therefore also drops those numbered after it: with
        // indices 0, 1, 2 and a non-finite position at 1, point 2 is compared with 1 and left out
        // too.
        const int position = static_cast<int>(points.size());
        const bool finite = std::isfinite(p.Position.x) && std::isfinite(p.Position.y) &&
                            std::isfinite(p.Position.z);
        if (p.Index != position || !finite) {
            E("InitData():{0}队列站点无效!(Index:{1} Position:{2} Pos:{3})", iName, p.Index,
              position, PosText(p.Position));
            continue;
        }
        points.push_back(p);
    }
    return points;
}

// Keeps a raw pointer to iData, and another to the obstacle list inside it, so iData must outlive
// its use here or be replaced by another call. The workshops get copies of the stand points, so a
// later change to the bounds reaches them only through a new InitData. Null empties both workshops
// and clears both pointers.
void RoutesManager::InitData(Routes* iData) {
    _data = iData;
    WorkShopFront->Init(iData != nullptr ? SoundQueue(iData->WorkShopBounds.Front, "Front")
                                         : std::vector<StandByPoint>{});
    WorkShopLeft->Init(iData != nullptr ? SoundQueue(iData->WorkShopBounds.Left, "Left")
                                        : std::vector<StandByPoint>{});
    _hinderPoints = iData != nullptr ? &iData->HinderPoints : nullptr;
}

// The origin stands for "no data" here, so a caller that must tell it from a real born position
// has to check Data().
glm::vec3 RoutesManager::BornPos() const {
    return _data != nullptr ? _data->BornPos : glm::vec3(0.0f);
}

const std::vector<RouteData>* RoutesManager::BuildWays() const {
    return _data != nullptr ? &_data->Ways : nullptr;
}

std::shared_ptr<WorkShop> RoutesManager::GetStartRoute(WorkerType iPlayRole, WorkStage iStage) {
    (void)iStage;
    // The event scene makes a new workshop on each call, so two calls never return the same
    // object. A worker entered in one is not thereby entered in the next; the way has to carry the
    // shared pointer along. Null is possible here when the bench or its stand point is missing.
    if (BuildingManager::Instance().isEventScene) {
        return IsBuilder(iPlayRole) ? CreateEventWorkShopOfPlayer()
                                    : CreateEventWorkShopOfNormalWorker();
    }
    return IsBuilder(iPlayRole) ? WorkShopFront : WorkShopLeft;
}

std::shared_ptr<WorkShop> RoutesManager::GetEndRoute(WorkerType iPlayRole, WorkStage iStage) {
    // The scene is tested before the stage, so in the event scene even Idle gets a workshop.
    // Elsewhere Idle gets null.
    if (BuildingManager::Instance().isEventScene) {
        return IsBuilder(iPlayRole) ? CreateEventWorkShopOfPlayer()
                                    : CreateEventWorkShopOfNormalWorker();
    }
    if (!IsWorkStage(iStage)) {
        return nullptr;
    }
    return IsBuilder(iPlayRole) ? WorkShopFront : WorkShopLeft;
}

// For Build and Pothling the sides are the reverse of GetEndRoute: the builder gets the left
// workshop and the others the front one. For Watering they match it. The event scene is not
// considered, so this returns one of the two shared queues, or null for Idle.
std::shared_ptr<WorkShop> RoutesManager::GetReCallRoute(WorkerType iPlayRole,
                                                        WorkStage iDestStage) {
    const bool builder = IsBuilder(iPlayRole);
    switch (iDestStage) {
        case WorkStage::Build:
        case WorkStage::Pothling:
            return builder ? WorkShopLeft : WorkShopFront;
        case WorkStage::Watering:
            return builder ? WorkShopFront : WorkShopLeft;
        case WorkStage::Idle:
            break;
    }
    return nullptr;
}

Workbench* RoutesManager::GetCurWorkShop() {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        E("RoutesManager::GetEventWorkShop():活动副本场景不存在!");
        return nullptr;
    }
    // Get() may give null when no bench is assigned to the house. That is logged here and the null
    // passed on, so both callers test the result before reading a stand point.
    Workbench* bench = house->WorkShop.Get();
    if (bench == nullptr) {
        E("RoutesManager::GetEventWorkShop():当前场景工作台未指定!!(name:{0})", house->Name());
    }
    return bench;
}

// Makes a queue of a single point with index 0, so code written for the longer queues can use a
// lone stand position. The new workshop belongs to whoever holds the returned pointer.
std::shared_ptr<WorkShop> RoutesManager::CreateWorkShopBoundByPos(const glm::vec3& iPos) {
    StandByPoint point;
    point.Index = 0;
    point.Position = iPos;
    auto shop = std::make_shared<WorkShop>();
    shop->Init({point});
    return shop;
}

std::shared_ptr<WorkShop> RoutesManager::CreateEventWorkShopOfPlayer() {
    Workbench* bench = GetCurWorkShop();
    if (bench == nullptr) {
        E("RoutesManager::GetEventWorkShopOfPlayer():工作台场景不存在!");
        return nullptr;
    }
    engine::Transform* stand = bench->PlayerStandPos.Get();
    if (stand == nullptr) {
        E("RoutesManager::GetEventWorkShopOfPlayer():工作台Player站点未指定!");
        return nullptr;
    }
    return CreateWorkShopBoundByPos(stand->Position());
}

std::shared_ptr<WorkShop> RoutesManager::CreateEventWorkShopOfNormalWorker() {
    Workbench* bench = GetCurWorkShop();
    if (bench == nullptr) {
        E("RoutesManager::GetEventWorkShopOfPlayer():工作台场景不存在!");
        return nullptr;
    }
    engine::Transform* stand = bench->WorkerStandPos.Get();
    if (stand == nullptr) {
        E("RoutesManager::GetEventWorkShopOfNormalWorker():工作台Worker站点未指定!");
        return nullptr;
    }
    return CreateWorkShopBoundByPos(stand->Position());
}

// Looks the worker up in the recall workshop for the stage, not in its start or end workshop. Idle
// has none, so it logs an error and returns false.
bool RoutesManager::IsAtWorkShop(IWorker* iWorker, WorkStage iDestStage) {
    const std::shared_ptr<WorkShop> shop = GetReCallRoute(RoleOf(iWorker), iDestStage);
    if (shop == nullptr) {
        E("IsAtDestWorkShop():没有目标WorkShop!!(Name:{0}({1}) DestStage:{2}", NameOf(iWorker),
          WorkerTypeName(RoleOf(iWorker)), WorkStageName(iDestStage));
        return false;
    }
    return shop->IsWorkerExist(iWorker);
}

// Never returns null. Without a workshop or a work point the way holds just the worker's position,
// with no workshop and the default indices -1 and 0.
std::shared_ptr<MoveWay> RoutesManager::GetPlayerTakePositionWay(IWorker* iWorker,
                                                                 WorkStage iStage) {
    auto way = std::make_shared<MoveWay>();
    way->Points.push_back(PosOf(iWorker));
    const std::shared_ptr<WorkShop> shop = GetStartRoute(RoleOf(iWorker), iStage);
    if (shop == nullptr) {
        return way;
    }
    WorkPoint* point = shop->GetIdleWorkPoint(false);
    if (point == nullptr) {
        // A workshop without points: the worker stays where it is, outside any queue.
        return way;
    }
    // The queue part of the way lies between position 0 and the chosen point, so the worker joins
    // at the queue's start and does not cut across to its place.
    for (const glm::vec3& p : shop->GetEnterWayToDestPos(point->Index, 0)) {
        way->Points.push_back(p);
    }
    way->LastPosIndex = -1;
    way->PosIndex = point->Index;
    way->WorkShop = shop;
    // The point is entered while the way is being planned, not on arrival, so the place is already
    // taken while the worker is still walking there.
    point->Enter(iWorker);
    return way;
}

// Turns "no path" into a null way. Only the points are filled in; a caller that leads into a queue
// must set the workshop and indices itself.
std::shared_ptr<MoveWay> RoutesManager::WayFromQueue(std::optional<std::deque<glm::vec3>> iPoints) {
    if (!iPoints) {
        return nullptr;
    }
    auto way = std::make_shared<MoveWay>();
    way->Points = std::move(*iPoints);
    return way;
}

std::shared_ptr<MoveWay> RoutesManager::DetourToWorkShop(IWorker* iWorker,
                                                         const glm::vec3& iTarget) {
    // Outside the event scene the way goes around the obstacles. In it, the way runs from the
    // worker's floor to the house's current event floor, the reverse of GetEventSetOutWay.
    if (!BuildingManager::Instance().isEventScene) {
        return WayFromQueue(GetPathFindingWay(PosOf(iWorker), iTarget));
    }
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr || iWorker == nullptr) {
        return nullptr;
    }
    auto way = std::make_shared<MoveWay>();
    way->Points = FloorDetour(iWorker, iWorker->currentWorkFloorIndex(),
                              house->GetEventCurrentFloor(), iTarget);
    return way;
}

// Adds the queue place to a detour. The -1 says that the worker comes from outside the queue. The
// point is named but not entered here, unlike in the methods that call Enter themselves.
std::shared_ptr<MoveWay> RoutesManager::DetourIntoWorkShop(IWorker* iWorker,
                                                           const std::shared_ptr<WorkShop>& iShop,
                                                           const WorkPoint& iPoint) {
    std::shared_ptr<MoveWay> way = DetourToWorkShop(iWorker, iPoint.Pos);
    if (way != nullptr) {
        way->LastPosIndex = -1;
        way->PosIndex = iPoint.Index;
        way->WorkShop = iShop;
    }
    return way;
}

std::shared_ptr<MoveWay> RoutesManager::GetNormalTakePositionWay(IWorker* iWorker,
                                                                 WorkStage iStage) {
    const std::shared_ptr<WorkShop> shop = GetStartRoute(RoleOf(iWorker), iStage);
    if (shop == nullptr) {
        return nullptr;
    }
    // Aims at position 0 whether or not it is occupied, where GetPlayerTakePositionWay asks for an
    // idle point. An empty queue gives null.
    WorkPoint* point = shop->GetPointByPosIndex(0);
    if (point == nullptr) {
        return nullptr;
    }
    return DetourIntoWorkShop(iWorker, shop, *point);
}

// Joins three parts: the worker's position, the block's configured route and a last step to the
// brick. The last step is left out for Watering or when there is no brick to handle, and the way
// then ends where the route ends.
std::shared_ptr<MoveWay> RoutesManager::GetPlayerTransportWay(IWorker* iWorker, int iBlockIndex,
                                                              int iStepIndex) {
    auto way = std::make_shared<MoveWay>();
    way->Points.push_back(PosOf(iWorker));
    const std::deque<glm::vec3> route = GetPlayerSetOutConfigWay(iWorker, iBlockIndex);
    for (const glm::vec3& p : route) {
        way->Points.push_back(p);
    }
    // endPoint is the end of the configured route, not of the whole way, and must be set before
    // the brick step because that step uses it as both viewpoint and height. Without a route it is
    // the origin.
    way->endPoint = route.empty() ? glm::vec3(0.0f) : route.back();
    HouseManager& houses = HouseManager::Instance();
    if (houses.GetCurrentWorkerTypeByIndex(iBlockIndex) == WorkStage::Watering) {
        return way;
    }
    engine::Transform* brick = houses.GetGoodsForHandle(iBlockIndex, iStepIndex);
    if (brick == nullptr) {
        return way;
    }
    glm::vec3 target = brick->Position();
    if (brick->GetGameObject().GetComponent<HouseMesh>() != nullptr) {
        // The stand position is chosen as seen from the end of the route, since the worker will be
        // there by then. No previous brick is passed, so that check does not apply. A brick
        // without a mesh is approached at its own position.
        target = GetBuildStandPos(&brick->GetGameObject(), way->endPoint, 0.5f, nullptr);
    }
    // Only x and z come from the brick; the height stays that of the route's end, so the worker
    // does not climb to the brick. With a route ending at (4,1,2) and a target of (6,3,5), the
    // last point is (6,1,5).
    way->Points.emplace_back(target.x, way->endPoint.y, target.z);
    return way;
}

// Walks the block's outward route backwards, starting from where the worker stands. A block
// without a route gives null, whereas GetPlayerTransportWay still returns a way in that case.
std::shared_ptr<MoveWay> RoutesManager::GetPlayReturnWay(IWorker* iWorker, int iBlockIndex) {
    const std::vector<glm::vec3>* route =
        _data != nullptr ? _data->GetRouteWayByBlockIndex(iBlockIndex) : nullptr;
    if (route == nullptr) {
        E("GetPlayReturnWay():狗屋没有配置路由路线!!!(BlockIndex:{0})", iBlockIndex);
        return nullptr;
    }
    auto way = std::make_shared<MoveWay>();
    way->Points.push_back(PosOf(iWorker));
    for (auto it = route->rbegin(); it != route->rend(); ++it) {
        way->Points.push_back(*it);
    }
    return way;
}

std::shared_ptr<MoveWay> RoutesManager::GetNormalReturnWay(IWorker* iWorker, WorkStage iCurStage) {
    const std::shared_ptr<WorkShop> shop = GetEndRoute(RoleOf(iWorker), iCurStage);
    if (shop == nullptr) {
        E("GetNormalReturnWay():没有取得结束站点对象!!!(Worker:{0} Stage:{1})", NameOf(iWorker),
          WorkStageName(iCurStage));
        return nullptr;
    }
    const glm::vec3 here = PosOf(iWorker);
    // Heads for the point nearest to the worker, so it may join the end queue at any position, not
    // just at the start.
    WorkPoint* point = shop->GetClosestPos(here);
    if (point == nullptr) {
        E("GetNormalReturnWay():没有找到离当前位置最近的站点位置信息!!!(Worker:{0} Stage:{1} "
          "CurPos:{2})",
          NameOf(iWorker), WorkStageName(iCurStage), PosText(here));
        return nullptr;
    }
    return DetourIntoWorkShop(iWorker, shop, *point);
}

// Moves a worker from iStartPosIndex to the next point of its end workshop. Each early return
// leaves the workshop null and the indices at -1 and 0, so a null workshop is how a caller
// recognises that no move was granted.
std::shared_ptr<MoveWay> RoutesManager::EnterEndWorkShopWay(IWorker* iWorker, WorkStage iCurStage,
                                                            int iStartPosIndex,
                                                            const EnterTexts& iTexts) {
    auto way = std::make_shared<MoveWay>();
    const glm::vec3 here = PosOf(iWorker);
    way->Points.push_back(here);
    const WorkerType role = RoleOf(iWorker);
    const std::shared_ptr<WorkShop> shop = GetEndRoute(role, iCurStage);
    if (shop == nullptr) {
        E(iTexts.noWorkShop, WorkerTypeName(role), WorkStageName(iCurStage));
        return way;
    }
    // The texts also steer the logic: the check for the last position runs only if a message for
    // it is given. Setting atHead therefore changes behaviour as well as logging.
    if (iTexts.atHead != nullptr && iStartPosIndex == shop->GetMaxPosIndex()) {
        E(iTexts.atHead, WorkerTypeName(role), WorkStageName(iCurStage), iStartPosIndex);
        return way;
    }
    way->Points.push_back(here);
    WorkPoint* point = shop->GetNextEnterPoint(iStartPosIndex, true);
    if (point == nullptr) {
        E(iTexts.noPoint, WorkerTypeName(role), WorkStageName(iCurStage));
        return way;
    }
    // Entered only after all checks have passed, so a refused move leaves no worker registered at
    // a point.
    point->Enter(iWorker);
    way->Points.push_back(point->Pos);
    way->LastPosIndex = iStartPosIndex;
    way->PosIndex = point->Index;
    way->WorkShop = shop;
    return way;
}

std::shared_ptr<MoveWay> RoutesManager::GetPlayerEnterWorkShopWay(IWorker* iWorker,
                                                                  WorkStage iCurStage,
                                                                  int iStartPosIndex) {
    // With no atHead text the builder is not stopped at the last position and goes on to ask for
    // the next point.
    static const EnterTexts texts{
        "GetPlayerEnterWorkShopWay():没有找到结束作坊!!(Role:{0} Stage:{1})", nullptr,
        "GetNormalEnterWorkShopWay():相对闲置工作点获取失败!!(Role:{0} Stage:{1})"};
    return EnterEndWorkShopWay(iWorker, iCurStage, iStartPosIndex, texts);
}

// The start workshop's counterpart of EnterEndWorkShopWay. On failure the way has no points at
// all, not even the worker's position.
std::shared_ptr<MoveWay> RoutesManager::GetNormalEnterStartWorkShopWay(IWorker* iWorker,
                                                                       WorkStage iCurStage,
                                                                       int iStartPosIndex) {
    auto way = std::make_shared<MoveWay>();
    const WorkerType role = RoleOf(iWorker);
    const std::shared_ptr<WorkShop> shop = GetStartRoute(role, iCurStage);
    if (shop == nullptr) {
        E("GetNormalEnterWorkShopWay():没有找到结束作坊!!(Role:{0} Stage:{1} StartPos:{2})",
          WorkerTypeName(role), WorkStageName(iCurStage), iStartPosIndex);
        return way;
    }
    WorkPoint* point = shop->GetNextEnterPoint(iStartPosIndex, true);
    if (point == nullptr) {
        E("GetNormalEnterWorkShopWay():相对闲置工作点获取失败!!(Role:{0} Stage:{1})",
          WorkerTypeName(role), WorkStageName(iCurStage));
        return way;
    }
    point->Enter(iWorker);
    way->WorkShop = shop;
    way->LastPosIndex = iStartPosIndex;
    // At the last position the way names the workshop and the unchanged position but has no
    // points, so there is nothing to walk. This differs from the failures above, where the
    // workshop is null.
    if (iStartPosIndex == shop->GetMaxPosIndex()) {
        W("GetNormalEnterWorkShopWay():已经到最后点了，不需要继续前进!!(Role:{0} Stage:{1} "
          "StartPos:{2})",
          WorkerTypeName(role), WorkStageName(iCurStage), iStartPosIndex);
        way->PosIndex = iStartPosIndex;
        return way;
    }
    way->Points.push_back(PosOf(iWorker));
    way->Points.push_back(point->Pos);
    way->PosIndex = point->Index;
    return way;
}

std::shared_ptr<MoveWay> RoutesManager::GetNormalEnterEndWorkShopWay(IWorker* iWorker,
                                                                     WorkStage iCurStage,
                                                                     int iStartPosIndex) {
    // The messages must fit the arguments EnterEndWorkShopWay passes: role and stage for all
    // three, and the start position as {2} for the middle one only.
    static const EnterTexts texts{
        "GetNormalEnterEndWorkShopWay():没有找到结束作坊!!(Role:{0} Stage:{1})",
        "GetNormalEnterEndWorkShopWay():已经到最后点了，不需要继续前进!!(Role:{0} Stage:{1} "
        "StartPos:{2})",
        "GetNormalEnterEndWorkShopWay():相对闲置工作点获取失败!!(Role:{0} Stage:{1})"};
    return EnterEndWorkShopWay(iWorker, iCurStage, iStartPosIndex, texts);
}

std::shared_ptr<MoveWay> RoutesManager::GetNormalExitStartWorkShopWay(
    IWorker* iWorker, WorkStage iCurStage, int iCurPosIndex,
    const std::shared_ptr<WorkShop>& iCurWorkShop) {
    auto way = std::make_shared<MoveWay>();
    way->PosIndex = iCurPosIndex;
    way->WorkShop = iCurWorkShop;
    const WorkerType role = RoleOf(iWorker);
    const std::shared_ptr<WorkShop> start = GetStartRoute(role, iCurStage);
    if (start == nullptr) {
        E("GetNormalEnterWorkShopWay():没有找到结束作坊!!(Role:{0} Stage:{1})",
          WorkerTypeName(role), WorkStageName(iCurStage));
        return way;
    }
    if (iCurWorkShop != nullptr) {
        // The target index comes from the role's start workshop, but the points come from the
        // workshop the worker is in. The worker's own position is not put in front, unlike in most
        // of the other ways.
        way->Points = iCurWorkShop->GetEnterWayToDestPos(start->GetMaxPosIndex(), iCurPosIndex);
    }
    return way;
}

std::shared_ptr<MoveWay> RoutesManager::GetPlayerReCallWay(
    IWorker* iWorker, WorkStage iCurStage, int iCurPosIndex,
    const std::shared_ptr<WorkShop>& iCurWorkShop, WorkStage iDestStage) {
    // Builds on the normal recall way, which is never null, so it can be extended without a check.
    std::shared_ptr<MoveWay> way =
        GetNormalReCallWay(iWorker, iCurStage, iCurPosIndex, iCurWorkShop, iDestStage);
    // Adds the first point of the end workshop for the destination stage. Outside the event scene
    // Idle has no such workshop, and the recall way then stays as it is.
    if (const std::shared_ptr<WorkShop> end = GetEndRoute(RoleOf(iWorker), iDestStage)) {
        if (!end->Points.empty()) {
            way->Points.push_back(end->Points.front().Pos);
        }
    }
    return way;
}

std::shared_ptr<MoveWay> RoutesManager::GetNormalReCallWay(
    IWorker* iWorker, WorkStage iCurStage, int iCurPosIndex,
    const std::shared_ptr<WorkShop>& iCurWorkShop, WorkStage iDestStage) {
    (void)iCurStage;
    (void)iDestStage;
    auto way = std::make_shared<MoveWay>();
    way->Points.push_back(PosOf(iWorker));
    // The queue is walked to its last position only if the worker is really registered in it.
    // Otherwise the way holds just the worker's own position.
    if (iCurWorkShop != nullptr && iCurWorkShop->IsWorkerExist(iWorker)) {
        for (const glm::vec3& p :
             iCurWorkShop->GetEnterWayToDestPos(iCurWorkShop->GetMaxPosIndex(), iCurPosIndex)) {
            way->Points.push_back(p);
        }
    }
    // Both indices keep the current position: the recall leads out of the queue and assigns no new
    // place in it.
    way->LastPosIndex = iCurPosIndex;
    way->PosIndex = iCurPosIndex;
    way->WorkShop = iCurWorkShop;
    return way;
}

std::shared_ptr<MoveWay> RoutesManager::GetNormalEnterKilnWay(IWorker* iWorker,
                                                              WorkStage iCurStage) {
    auto way = std::make_shared<MoveWay>();
    way->Points.push_back(PosOf(iWorker));
    const WorkerType role = RoleOf(iWorker);
    const std::shared_ptr<WorkShop> shop = GetEndRoute(role, iCurStage);
    if (shop == nullptr) {
        E("GetPlayerEnterWorkShopWay():没有找到结束作坊!!(Role:{0} Stage:{1})",
          WorkerTypeName(role), WorkStageName(iCurStage));
        return way;
    }
    WorkPoint* point = shop->GetIdleWorkPoint(true);
    if (point == nullptr) {
        E("GetPlayerEnterWorkShopWay():相对闲置工作点获取失败!!(Role:{0} Stage:{1})",
          WorkerTypeName(role), WorkStageName(iCurStage));
        return way;
    }
    // Takes the idle point at planning time. LastPosIndex stays -1, because the worker comes from
    // outside the queue.
    point->Enter(iWorker);
    way->Points.push_back(point->Pos);
    way->PosIndex = point->Index;
    way->WorkShop = shop;
    return way;
}

std::optional<std::deque<glm::vec3>> RoutesManager::GetPathFindingWay(const glm::vec3& iStartPos,
                                                                      const glm::vec3& iDestPos) {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        return std::nullopt;
    }
    std::deque<glm::vec3> way;
    // Start and destination are added around the search result, so the way has at least two points
    // even if the search returns none. Only a missing house gives no way at all.
    way.push_back(iStartPos);
    for (const glm::vec3& p :
         FindPathUtils::FindRandomPath(iStartPos, iDestPos, house->GetCurrentHinderBlocks())) {
        way.push_back(p);
    }
    way.push_back(iDestPos);
    return way;
}

std::deque<glm::vec3> RoutesManager::FloorDetour(IWorker* iWorker, int iFrom, int iTo,
                                                 const glm::vec3& iTarget) {
    std::deque<glm::vec3> way;
    way.push_back(PosOf(iWorker));
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        return way;
    }
    // The arrival floor's knee point is needed even when the floor does not change, because its
    // height is used for the final point.
    const glm::vec3 kneeTo = house->GetKneePointByFloorIndex(iTo);
    if (iFrom != iTo) {
        way.push_back(house->GetKneePointByFloorIndex(iFrom));
        way.push_back(kneeTo);
    }
    // The target's own height is replaced by that of the arrival floor. From floor 1 to 3, with
    // knee points (2,3,0) and (2,9,0) and target (5,0,7), the way is the worker's position,
    // (2,3,0), (2,9,0), (5,9,7). On the same floor both knee points are skipped.
    way.emplace_back(iTarget.x, kneeTo.y, iTarget.z);
    return way;
}

std::optional<std::deque<glm::vec3>> RoutesManager::GetEventSetOutWay(IWorker* iWorker,
                                                                      const glm::vec3& iDestPos) {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr || iWorker == nullptr) {
        return std::nullopt;
    }
    // Runs from the house's current event floor to the worker's work floor, so swapping the two
    // arguments would send the worker the wrong way.
    return FloorDetour(iWorker, house->GetEventCurrentFloor(), iWorker->currentWorkFloorIndex(),
                       iDestPos);
}

std::deque<glm::vec3> RoutesManager::GetPlayerSetOutConfigWay(IWorker* iWorker, int iBlockIndex) {
    (void)iWorker;
    std::deque<glm::vec3> way;
    if (_data == nullptr) {
        return way;
    }
    for (const RouteData& route : _data->Ways) {
        if (route.BlockIndex == iBlockIndex) {
            // Copies the points, so the caller can consume the queue without changing the stored
            // route.
            way.assign(route.Points.begin(), route.Points.end());
            break;
        }
    }
    return way;
}

glm::vec3 RoutesManager::GetStandPosOfDiagonal(const glm::vec3& iPlayerCurPos,
                                               const glm::vec3& iBuildObjPos,
                                               const glm::vec3& iVertexPos,
                                               float iPlayerWaistRadius) {
    (void)iPlayerCurPos;
    const glm::vec3 toCentre = iBuildObjPos - iVertexPos;
    const float distance = glm::length(toCentre);
    // A corner lying on the centre has no direction to move out in; dividing by that length would
    // give non-finite coordinates.
    if (distance < 1e-6f) {
        return iVertexPos;
    }
    // Moves the corner outwards along the line from the centre. With centre (0,0,0), corner
    // (3,0,4) and radius 0.5, the distance is 5 and the result lies 5.5 from the centre, at
    // (3.3,0,4.4).
    return iBuildObjPos - toCentre / distance * (distance + iPlayerWaistRadius);
}

glm::vec3 RoutesManager::GetStandPosOfMiddle(const glm::vec3& iPlayerCurPos,
                                             const glm::vec3& iBuildObjPos,
                                             const glm::vec3& iStartPos, const glm::vec3& iEndPos,
                                             float iPlayerWaistRadius) {
    (void)iPlayerCurPos;
    const glm::vec3 mid = (iStartPos + iEndPos) * 0.5f;
    const glm::vec3 toMid = mid - iBuildObjPos;
    const float distance = glm::length(toMid);
    if (distance < 1e-6f) {
        return iBuildObjPos;
    }
    return iBuildObjPos - toMid / distance * (distance + iPlayerWaistRadius);
}

bool RoutesManager::IsStandAtLastBuildObj(engine::GameObject* iLastBuildObj,
                                          const glm::vec3& iPos) {
    if (iLastBuildObj == nullptr) {
        return false;
    }
    const Bounds b = FootprintOf(iLastBuildObj);
    const glm::vec3 lo = b.Min();
    const glm::vec3 hi = b.Max();
    // Edges count as inside and the height is ignored, so a position above or below the object is
    // also a hit.
    return iPos.x >= lo.x && iPos.x <= hi.x && iPos.z >= lo.z && iPos.z <= hi.z;
}

bool RoutesManager::CanStand(const glm::vec3& iPos) {
    return HouseManager::Instance().CheckStandByPos(iPos);
}

glm::vec3 RoutesManager::GetBuildStandPos(engine::GameObject* iBuildTargetObj,
                                          const glm::vec3& iCurPos, float iPlayerWaistRadius,
                                          engine::GameObject* iLastBuildObj) {
    if (iBuildTargetObj == nullptr) {
        return iCurPos;
    }
    const glm::vec3 position = iBuildTargetObj->GetTransform().Position();
    // For these objects no corner is tried: the worker stands at the object's own position,
    // without the waist radius or the checks for free ground.
    if (iBuildTargetObj->CompareTag("Upstairs") ||
        iBuildTargetObj->GetComponent<HouseMesh>() == nullptr) {
        return position;
    }
    const Bounds bounds = FootprintOf(iBuildTargetObj);
    const glm::vec3 lo = bounds.Min();
    const glm::vec3 hi = bounds.Max();
    const float y = bounds.center.y;
    // All corners take the centre's height, so moving them out from the centre shifts them only
    // horizontally.
    const glm::vec3 corners[] = {
        {lo.x, y, lo.z}, {hi.x, y, lo.z}, {hi.x, y, hi.z}, {lo.x, y, hi.z}};
    bool found = false;
    BuildStandPos best;
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec3 s =
            GetStandPosOfDiagonal(iCurPos, bounds.center, corners[i], iPlayerWaistRadius);
        // Corner B keeps the centre's height; the others stand at the worker's height.
        const glm::vec3 candidate = i == 1 ? s : glm::vec3(s.x, iCurPos.y, s.z);
        // A corner is dropped if it lies on the previous brick's footprint or if the house refuses
        // it as a place to stand. The cheaper test on the brick comes first.
        if (IsStandAtLastBuildObj(iLastBuildObj, candidate) || !CanStand(candidate)) {
            continue;
        }
        const float distance = glm::distance(candidate, iCurPos);
        // The strict comparison keeps the earlier corner on a tie. With a footprint from -1 to 1
        // in x and z and radius 0.5, the corners move out to about 1.35; a worker at (5,5), at the
        // centre's height, gets the one at (1.35,1.35).
        if (!found || distance < best.Distance) {
            found = true;
            best.Pos = candidate;
            best.Distance = distance;
        }
    }
    return found ? best.Pos : bounds.center;
}

}  // namespace hx
