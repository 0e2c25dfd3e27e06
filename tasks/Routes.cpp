/*
 * Geometry and occupancy bookkeeping for sets of stand-by points, plus a lookup of stored ways by
 * block index. A bound's points supply its centre and radius, which Apply derives and the
 * side-based route search then reads, so Apply has to run again once the points change. Idle
 * selection reads each point's Count without raising it, while Leave lowers it. Lookups that
 * return pointers point into the stored vectors and hold only until those vectors change, whereas
 * the route builders return copies.
 */
#include "tasks/Routes.h"

#include <algorithm>
#include <limits>
#include <random>

namespace hx {

namespace {

// Ground-plane distance: the height difference on y is dropped.
float Horizontal(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// A draw from iLow to iHigh with a freshly seeded generator.
int Draw(int iLow, int iHigh) {
    // Both ends are inclusive, and iLow must not exceed iHigh.
    std::random_device seed;
    std::mt19937 generator(seed());
    return std::uniform_int_distribution<int>(iLow, iHigh)(generator);
}

}  // namespace

void StandByPoint::UpdateDistanceByCurPos(const glm::vec3& iCurPos) {
    Distance = Horizontal(Position, iCurPos);
}

// Height is ignored, so two points stacked on different floors count as the same position.
bool RouteBound::isSamePos(const glm::vec3& iCurPos, const glm::vec3& iDestPos) {
    const double dx = static_cast<double>(iCurPos.x) - static_cast<double>(iDestPos.x);
    const double dz = static_cast<double>(iCurPos.z) - static_cast<double>(iDestPos.z);
    // Compared in double with a margin for the float rounding of authored positions, so that
    // points authored 0.05 apart are the same and 0.0501 apart are not.
    const double limit = 0.05 + 1e-5;
    return dx * dx + dz * dz <= limit * limit;
}

void RouteBound::Apply() {
    if (Points.empty()) {
        // No points: an empty set at the origin.
        Origin = glm::vec3(0.0f);
        Radius = 0.0f;
        return;
    }
    glm::vec3 lo(std::numeric_limits<float>::max());
    // lowest() is needed because min() of a float is the smallest positive value, which would
    // spoil the maximum for negative coordinates.
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    float ySum = 0.0f;
    for (const StandByPoint& p : Points) {
        lo = glm::min(lo, p.Position);
        hi = glm::max(hi, p.Position);
        ySum += p.Position.y;
    }
    const float y = ySum / static_cast<float>(Points.size());
    const glm::vec3 a(lo.x, y, lo.z);
    const glm::vec3 b(hi.x, y, hi.z);
    // Centre and half diagonal of the x/z bounding box, at the average height. Points (0,0,0) and
    // (6,0,8) give Origin (3,0,4) and Radius 5.
    Origin = (a + b) * 0.5f;
    Radius = glm::distance(a, b) * 0.5f;
}

// Picks a point with the lowest Count: the last such one in order, or a random one among them.
// Counts {2,1,1} find nothing at 0, then match at 1 and yield index 2 when not random. Returns
// null only for an empty set.
StandByPoint* RouteBound::GetIdlePos(bool iIsRandom) {
    int minCount = 0;
    for (const StandByPoint& p : Points) {
        minCount = std::min(minCount, p.Count);
    }
    StandByPoint* chosen = nullptr;
    // An empty set has nothing to raise the count to: answer at once.
    while (!Points.empty() && chosen == nullptr) {
        if (!iIsRandom) {
            for (auto it = Points.rbegin(); it != Points.rend(); ++it) {
                if (it->Count <= minCount) {
                    chosen = &*it;
                    break;
                }
            }
        } else {
            std::vector<StandByPoint*> candidates;
            for (StandByPoint& p : Points) {
                if (p.Count == minCount) {
                    candidates.push_back(&p);
                }
            }
            if (!candidates.empty()) {
                const auto at = static_cast<std::size_t>(Draw(1, 99998)) % candidates.size();
                chosen = candidates[at];
            }
        }
        if (chosen == nullptr) {
            // The search starts no higher than 0, so it climbs one step at a time until it reaches
            // the smallest Count present.
            ++minCount;
        }
    }
    if (chosen == nullptr) {
        E("GetIdlePos():没有找到闲置点!!!(MinCount:{0} Random:{1})", minCount, iIsRandom);
    }
    return chosen;
}

bool RouteBound::IsPointExist(const glm::vec3& iPos) const {
    return std::any_of(Points.begin(), Points.end(),
                       [&](const StandByPoint& p) { return isSamePos(p.Position, iPos); });
}

void RouteBound::Leave(const glm::vec3& iCurPos) {
    for (StandByPoint& p : Points) {
        if (isSamePos(p.Position, iCurPos)) {
            // Only the first matching point is released, and its Count stops at 0, so a repeated
            // leave cannot make it negative.
            p.Count = std::max(0, p.Count - 1);
            return;
        }
    }
}

StandByPoint* RouteBound::GetClosestPos(const glm::vec3& iTargetPos) {
    StandByPoint* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (StandByPoint& p : Points) {
        const float d = glm::distance(p.Position, iTargetPos);
        // On a tie the later point wins. Unlike the side search's sort, this distance includes
        // height.
        if (best == nullptr || d <= bestDistance) {
            best = &p;
            bestDistance = d;
        }
    }
    return best;
}

// Entering walks from the first point up to the current one; leaving walks from the current one to
// the last. With four points and a match at index 2, entering gives 0, 1, 2 and leaving gives 2,
// 3.
std::vector<StandByPoint> RouteBound::GetRouteWay(const glm::vec3& iCurPos, bool iEnterOrLeave) {
    std::vector<StandByPoint> result;
    if (Points.empty()) {
        return result;
    }
    std::size_t k = 0;
    for (std::size_t i = 0; i < Points.size(); ++i) {
        if (isSamePos(Points[i].Position, iCurPos)) {
            // The last match wins. Without a match k stays 0, so entering yields just the first
            // point and leaving the whole way.
            k = i;
        }
    }
    const std::size_t from = iEnterOrLeave ? 0 : k;
    const std::size_t to = iEnterOrLeave ? k : Points.size() - 1;
    for (std::size_t i = from; i <= to; ++i) {
        StandByPoint copy;
        // Only the position is carried over; the other fields keep their defaults.
        copy.Position = Points[i].Position;
        result.push_back(copy);
    }
    return result;
}

// Collects the points on the destination's side of the line from iCurPos through Origin, no
// farther away than the destination, nearest first. The result can be empty, and the destination
// itself appears only if it is one of the kept points.
std::vector<StandByPoint> RouteBound::GetBestRouteWay(const glm::vec3& iCurPos,
                                                      const glm::vec3& iDestPos) {
    if (isSamePos(iCurPos, iDestPos)) {
        StandByPoint here;
        here.Position = iCurPos;
        return {here};
    }
    const glm::vec3 w = Origin - iCurPos;
    auto sideOf = [&](const glm::vec3& p) {
        const glm::vec3 v = p - iCurPos;
        // The sign tells the side. From (0,0,0) with Origin (0,0,5), a point at (3,0,5) gives 3*5
        // - 5*0 = 15, side 1; one at (-3,0,5) gives side -1.
        const float cross = v.x * w.z - v.z * w.x;
        return cross > 0.0f ? 1 : (cross < 0.0f ? -1 : 0);
    };
    int side = sideOf(iDestPos);
    if (side == 0) {
        // A destination exactly on the line has no side, so one is drawn with equal odds: 1 to
        // 9998 holds as many odd numbers as even.
        side = Draw(1, 9998) % 2 == 1 ? 1 : -1;
    }
    const float limit = glm::distance(iCurPos, iDestPos);
    std::vector<StandByPoint*> kept;
    for (StandByPoint& p : Points) {
        // side is 1 or -1 by now, so points lying on the line itself are never kept.
        if (glm::distance(p.Position, iCurPos) <= limit && sideOf(p.Position) == side) {
            // Writes to the stored point, since the sort below compares Distance.
            p.UpdateDistanceByCurPos(iCurPos);
            kept.push_back(&p);
        }
    }
    std::stable_sort(kept.begin(), kept.end(), [](const StandByPoint* a, const StandByPoint* b) {
        return a->Distance < b->Distance;
    });
    std::vector<StandByPoint> result;
    result.reserve(kept.size());
    for (const StandByPoint* p : kept) {
        result.push_back(*p);
    }
    return result;
}

int RouteBound::DistanceCompare(const glm::vec3& iPos, const glm::vec3& iPosX,
                                const glm::vec3& iPosY) const {
    // A tie gives 1 in either order, so this is not the strict ordering that std::sort requires.
    return Horizontal(iPosX, iPos) <= Horizontal(iPosY, iPos) ? 1 : 0;
}

void RouteBound::Clear() {
    Origin = glm::vec3(0.0f);
    Radius = 0.0f;
    Points.clear();
}

// The first way with a matching block index wins; null, after a warning, means there is none, so
// callers must check.
const std::vector<glm::vec3>* Routes::GetRouteWayByBlockIndex(int iBlockIndex) const {
    for (const RouteData& way : Ways) {
        if (way.BlockIndex == iBlockIndex) {
            return &way.Points;
        }
    }
    W("GetRouteWayByBlockIndex():没有响应建造块的路由信息!!!(Block:{0})", iBlockIndex);
    return nullptr;
}

void Routes::Clear() {
    BornPos = glm::vec3(0.0f);
    WorkShopBounds.Clear();
    Ways.clear();
}

}  // namespace hx
