// A workshop queue: work points in queue order (position 0 is the entry, the highest Index the
// head), each holding the workers registered on it.
#pragma once

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "core/ClassExtension.h"
#include "engine/base/Object.h"
#include "tasks/Routes.h"

namespace engine {
class Component;
}

namespace hx {

class IWorker;

class WorkPoint : public ClassExtension {
  public:
    int Index = 0;
    glm::vec3 Pos{0.0f};
    // Registered workers by the id of their scene object, in registration order; the handles
    // let a destroyed worker drop out rather than dangle.
    std::vector<std::pair<std::int64_t, engine::Handle<engine::Component>>> Workers;

    void Enter(IWorker* iWorker);
    void Leave(IWorker* iWorker);
    bool IsWorkerExist(const IWorker* iWorker) const;
    // Registered workers whose scene object still exists.
    std::size_t WorkerCount() const;
};

class WorkShop : public ClassExtension {
  public:
    std::vector<WorkPoint> Points;

    virtual ~WorkShop() = default;

    // One point per stand point, with its Index and position and no workers.
    void Init(const std::vector<StandByPoint>& iPoints);
    // The fewest workers on any point; -1 without points.
    int GetLeastWorkersPointCount() const;
    // The first (true) or last (false) of the least occupied points; none without points.
    WorkPoint* GetIdleWorkPoint(bool iIsFirst);
    WorkPoint* GetPointByPosIndex(int iPosIndex);
    // The nearest point (3D; the later one on a tie); none without points.
    virtual WorkPoint* GetClosestPos(const glm::vec3& iCurPos);
    // Positions of list positions iStartPosIndex to iDestPosIndex (clamped to the last).
    std::deque<glm::vec3> GetEnterWayToDestPos(int iDestPosIndex, int iStartPosIndex) const;
    void Enter(int iPosIndex, IWorker* iWorker);
    void Leave(int iPosIndex, IWorker* iWorker);
    // The point a worker at iCurPosIndex moves to next.
    WorkPoint* GetNextEnterPoint(int iCurPosIndex, bool iIncludeCurPos);
    bool IsAnyBodyAtNextEnterPos(int iCurPosIndex, bool iIncludeCurPos);
    // The largest Index, from 0.
    int GetMaxPosIndex() const;
    bool IsAtMaxPos(int iPosIndex) const { return iPosIndex == GetMaxPosIndex(); }
    bool IsAtLastPos(int iPosIndex) const { return iPosIndex <= 0; }
    // The nearest occupied point at or behind iDestPosIndex (position 0 when none is).
    WorkPoint* GetPrevPoint(IWorker* iNotifier, int iDestPosIndex);
    bool IsWorkerExist(const IWorker* iWorker) const;
    bool IsWorkerAtPosByIndex(const IWorker* iWorker, int iPosIndex);
};

}  // namespace hx
