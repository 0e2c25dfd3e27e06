// Turns the route data of the loaded house into the walking ways of the task managers: the
// builder's and the other workers' workshop queues (front and left), the one-point workshops at
// the workbench in the event tower scene, detours around the obstacle polygons in force, the
// floor detour of the event tower and the builder's stand position at a brick. Decides nothing
// about when a worker moves.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "core/ClassExtension.h"
#include "data/save/WorkStage.h"
#include "data/save/WorkerType.h"
#include "tasks/Routes.h"
#include "tasks/WorkShop.h"

namespace engine {
class GameObject;
}

namespace hx {

class IWorker;
class Workbench;

class RoutesManager : public ClassExtension {
  public:
    static RoutesManager& Instance();
    static void ResetInstance();

    struct BuildStandPos {
        glm::vec3 Pos{0.0f};
        float Distance = 0.0f;
    };

    std::shared_ptr<WorkShop> WorkShopFront = std::make_shared<WorkShop>();
    std::shared_ptr<WorkShop> WorkShopLeft = std::make_shared<WorkShop>();

    // Takes the house's route data (kept by reference) and rebuilds both workshops from it.
    void InitData(Routes* iData);
    Routes* Data() const { return _data; }
    glm::vec3 BornPos() const;
    const std::vector<RouteData>* BuildWays() const;
    const std::vector<HinderPoints>* hinderPoints() const { return _hinderPoints; }

    std::shared_ptr<WorkShop> GetStartRoute(WorkerType iPlayRole, WorkStage iStage);
    std::shared_ptr<WorkShop> GetEndRoute(WorkerType iPlayRole, WorkStage iStage);
    std::shared_ptr<WorkShop> GetReCallRoute(WorkerType iPlayRole, WorkStage iDestStage);
    Workbench* GetCurWorkShop();
    static std::shared_ptr<WorkShop> CreateWorkShopBoundByPos(const glm::vec3& iPos);
    std::shared_ptr<WorkShop> CreateEventWorkShopOfPlayer();
    std::shared_ptr<WorkShop> CreateEventWorkShopOfNormalWorker();
    bool IsAtWorkShop(IWorker* iWorker, WorkStage iDestStage);

    std::shared_ptr<MoveWay> GetPlayerTakePositionWay(IWorker* iWorker, WorkStage iStage);
    std::shared_ptr<MoveWay> GetNormalTakePositionWay(IWorker* iWorker, WorkStage iStage);
    std::shared_ptr<MoveWay> GetPlayerTransportWay(IWorker* iWorker, int iBlockIndex,
                                                   int iStepIndex);
    std::shared_ptr<MoveWay> GetPlayReturnWay(IWorker* iWorker, int iBlockIndex);
    std::shared_ptr<MoveWay> GetNormalReturnWay(IWorker* iWorker, WorkStage iCurStage);
    std::shared_ptr<MoveWay> GetPlayerEnterWorkShopWay(IWorker* iWorker, WorkStage iCurStage,
                                                       int iStartPosIndex);
    std::shared_ptr<MoveWay> GetNormalEnterStartWorkShopWay(IWorker* iWorker, WorkStage iCurStage,
                                                            int iStartPosIndex);
    std::shared_ptr<MoveWay> GetNormalEnterEndWorkShopWay(IWorker* iWorker, WorkStage iCurStage,
                                                          int iStartPosIndex);
    std::shared_ptr<MoveWay> GetNormalExitStartWorkShopWay(
        IWorker* iWorker, WorkStage iCurStage, int iCurPosIndex,
        const std::shared_ptr<WorkShop>& iCurWorkShop);
    std::shared_ptr<MoveWay> GetPlayerReCallWay(IWorker* iWorker, WorkStage iCurStage,
                                                int iCurPosIndex,
                                                const std::shared_ptr<WorkShop>& iCurWorkShop,
                                                WorkStage iDestStage);
    std::shared_ptr<MoveWay> GetNormalReCallWay(IWorker* iWorker, WorkStage iCurStage,
                                                int iCurPosIndex,
                                                const std::shared_ptr<WorkShop>& iCurWorkShop,
                                                WorkStage iDestStage);
    std::shared_ptr<MoveWay> GetNormalEnterKilnWay(IWorker* iWorker, WorkStage iCurStage);

    // Start, the detour around the obstacles in force, destination; none without a house.
    std::optional<std::deque<glm::vec3>> GetPathFindingWay(const glm::vec3& iStartPos,
                                                           const glm::vec3& iDestPos);
    // The event tower's way between floors: through the knee points of both floors.
    std::optional<std::deque<glm::vec3>> GetEventSetOutWay(IWorker* iWorker,
                                                           const glm::vec3& iDestPos);
    // The block's configured route (first entry of the block); empty without one.
    std::deque<glm::vec3> GetPlayerSetOutConfigWay(IWorker* iWorker, int iBlockIndex);
    // Where to stand to lay the brick: the nearest free corner of its footprint, moved out by
    // the waist radius; the footprint's centre when none is free.
    glm::vec3 GetBuildStandPos(engine::GameObject* iBuildTargetObj, const glm::vec3& iCurPos,
                               float iPlayerWaistRadius, engine::GameObject* iLastBuildObj);
    static glm::vec3 GetStandPosOfDiagonal(const glm::vec3& iPlayerCurPos,
                                           const glm::vec3& iBuildObjPos,
                                           const glm::vec3& iVertexPos, float iPlayerWaistRadius);
    static glm::vec3 GetStandPosOfMiddle(const glm::vec3& iPlayerCurPos,
                                         const glm::vec3& iBuildObjPos, const glm::vec3& iStartPos,
                                         const glm::vec3& iEndPos, float iPlayerWaistRadius);
    static bool IsStandAtLastBuildObj(engine::GameObject* iLastBuildObj, const glm::vec3& iPos);
    static bool CanStand(const glm::vec3& iPos);

  private:
    // The messages of a move-up way in the end workshop.
    struct EnterTexts {
        const char* noWorkShop;
        const char* atHead;  // none: the head moves onto itself
        const char* noPoint;
    };
    std::shared_ptr<MoveWay> EnterEndWorkShopWay(IWorker* iWorker, WorkStage iCurStage,
                                                 int iStartPosIndex, const EnterTexts& iTexts);
    // A way from the worker to a workshop point: around the obstacles in force, or through the
    // floors of the event tower.
    std::shared_ptr<MoveWay> DetourToWorkShop(IWorker* iWorker, const glm::vec3& iTarget);
    // The detour to the work point, arriving at its place in the workshop's queue.
    std::shared_ptr<MoveWay> DetourIntoWorkShop(IWorker* iWorker,
                                                const std::shared_ptr<WorkShop>& iShop,
                                                const WorkPoint& iPoint);
    std::vector<StandByPoint> SoundQueue(const RouteBound& iBound, const char* iName) const;
    // The floors a worker passes between (from, to) and the target at the arrival floor.
    std::deque<glm::vec3> FloorDetour(IWorker* iWorker, int iFrom, int iTo,
                                      const glm::vec3& iTarget);
    std::shared_ptr<MoveWay> WayFromQueue(std::optional<std::deque<glm::vec3>> iPoints);

    Routes* _data = nullptr;
    const std::vector<HinderPoints>* _hinderPoints = nullptr;
    static std::unique_ptr<RoutesManager> instance_;
};

}  // namespace hx
