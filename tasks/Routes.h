// The hand-placed route data of a house scene: where workers appear, the obstacle polygons, the
// stand points of the two workshop queues and the builder's route to each block; and the
// walking way handed to one task (MoveWay).
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "core/ClassExtension.h"

namespace hx {

class WorkShop;

// The route of one build block, from the builder's workshop towards the block.
struct RouteData {
    int BlockIndex = 0;
    std::vector<glm::vec3> Points;
};

// One obstacle polygon (its corners in order; x and z are used).
struct HinderPoints {
    std::vector<glm::vec3> Points;
};

// One stand point of a set: its queue position, the workers counted at it and its position.
struct StandByPoint {
    int Index = 0;
    int Count = 0;
    float Distance = 0.0f;
    glm::vec3 Position{0.0f};

    // Distance = the horizontal distance from Position to iCurPos.
    void UpdateDistanceByCurPos(const glm::vec3& iCurPos);
};

// An ordered set of stand points around an origin; list order is queue order.
class RouteBound : public ClassExtension {
  public:
    glm::vec3 Origin{0.0f};
    float Radius = 0.0f;
    std::vector<StandByPoint> Points;

    virtual ~RouteBound() = default;

    // Origin and Radius from the points' horizontal extent and mean height (zero when empty).
    virtual void Apply();
    // The least counted point (scanned from the last, or drawn at random); none when empty.
    virtual StandByPoint* GetIdlePos(bool iIsRandom);
    virtual bool IsPointExist(const glm::vec3& iPos) const;
    // Lowers the count of the first point at iCurPos, never below 0.
    virtual void Leave(const glm::vec3& iCurPos);
    // The nearest point (3D; the later one on a tie), none when empty.
    virtual StandByPoint* GetClosestPos(const glm::vec3& iTargetPos);
    // Copies of the points into (true: first .. here) or out of (false: here .. last) the set.
    virtual std::vector<StandByPoint> GetRouteWay(const glm::vec3& iCurPos, bool iEnterOrLeave);
    // The points on the destination's side of the line to Origin no farther than it, nearest
    // first.
    virtual std::vector<StandByPoint> GetBestRouteWay(const glm::vec3& iCurPos,
                                                      const glm::vec3& iDestPos);
    // 1 when iPosX is horizontally no farther from iPos than iPosY, else 0.
    virtual int DistanceCompare(const glm::vec3& iPos, const glm::vec3& iPosX,
                                const glm::vec3& iPosY) const;
    virtual void Clear();

    // Same position: at most 0.05 units apart horizontally.
    static bool isSamePos(const glm::vec3& iCurPos, const glm::vec3& iDestPos);
};

// The front (builder) and left (other workers) workshop queues of a house.
class WorkShopBound : public ClassExtension {
  public:
    RouteBound Front;
    RouteBound Left;
    void Clear() {
        Front.Clear();
        Left.Clear();
    }
};

class Routes : public ClassExtension {
  public:
    glm::vec3 BornPos{0.0f};
    std::vector<hx::HinderPoints> HinderPoints;
    WorkShopBound WorkShopBounds;
    std::vector<RouteData> Ways;

    // The stored route of the first entry for the block; none (with a warning) without one.
    const std::vector<glm::vec3>* GetRouteWayByBlockIndex(int iBlockIndex) const;
    // Born position, both bounds and the ways; the obstacle polygons stay.
    void Clear();
};

// One walking route handed to a task: the queue positions it leaves and leads to, their
// workshop, and the points to walk through.
class MoveWay {
  public:
    int LastPosIndex = -1;
    int PosIndex = 0;
    std::shared_ptr<hx::WorkShop> WorkShop;
    std::deque<glm::vec3> Points;
    glm::vec3 endPoint{0.0f};
};

}  // namespace hx
