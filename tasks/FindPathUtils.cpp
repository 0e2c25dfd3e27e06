/*
 * Finds two walks around polygon obstacles on a plane and can pick the shorter. A walk goes
 * straight until the nearest polygon edge blocks it, then follows that polygon's corners,
 * ascending for "left" and descending for "right", until the target is in view, and starts again
 * from there. Find always returns exactly two paths, left first, and falls back to straight lines
 * when either side fails. The 3D entry points drop the height, search in x and z, and put the
 * start's height back.
 */
#include "tasks/FindPathUtils.h"

#include <cmath>
#include <limits>

#include "core/GameLog.h"

namespace hx {

// Tests on which side of each segment the other's ends lie; both pairs must differ in sign. For
// a=(0,0), b=(4,0), c=(1,-1), d=(1,1): abc=-4 and abd=4, cda=2 and cdb=-6, so t=2/8=0.25 and the
// crossing is at (1,0), distance 1. Segments that merely touch give a zero product and do not
// cross, which lets a walk start or end on a corner without being blocked by that corner's own
// edges.
CrossResult Block::CheckTwoLine(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c,
                                const glm::vec2& d) {
    CrossResult result;
    const float abc = (a.x - c.x) * (b.y - c.y) - (a.y - c.y) * (b.x - c.x);
    const float abd = (a.x - d.x) * (b.y - d.y) - (a.y - d.y) * (b.x - d.x);
    // Written as "not less than zero" so that a NaN corner counts as no crossing.
    if (!(abc * abd < 0.0f)) {
        return result;
    }
    const float cda = (c.x - a.x) * (d.y - a.y) - (c.y - a.y) * (d.x - a.x);
    const float cdb = cda + abc - abd;
    if (!(cda * cdb < 0.0f)) {
        return result;
    }
    // The divisor cannot be zero, since abc and abd have opposite signs here.
    const float t = cda / (abd - abc);
    const glm::vec2 at = a + t * (b - a);
    result.isCross = true;
    result.crossDistance = glm::distance(a, at);
    return result;
}

// Edge i runs from corner i to corner i+1, the last one back to corner 0, and crossIndex is the
// edge nearest to iStart. On equal distances the lower index stays.
CrossResult Block::CheckCross(const glm::vec2& iStart, const glm::vec2& iEnd) const {
    CrossResult best;
    float bestDistance = std::numeric_limits<float>::max();
    const int n = static_cast<int>(pointList.size());
    for (int i = 0; i < n; ++i) {
        const CrossResult r = CheckTwoLine(iStart, iEnd, pointList[static_cast<std::size_t>(i)],
                                           pointList[static_cast<std::size_t>((i + 1) % n)]);
        if (r.isCross && r.crossDistance < bestDistance) {
            bestDistance = r.crossDistance;
            best = r;
            best.crossIndex = i;
        }
    }
    return best;
}

// Maps an index outside the list onto the ring: with 4 corners, -1 becomes 3, 5 becomes 1 and -4
// becomes 0. An empty polygon gives 0, which is not a usable index, so GetPoint checks for that
// itself.
int Block::Wrap(int iIndex) const {
    const int n = static_cast<int>(pointList.size());
    if (n == 0) {
        return 0;
    }
    if (iIndex >= 0 && iIndex < n) {
        return iIndex;
    }
    const int r = iIndex % n;
    // A negative multiple of n is corner 0 (its remainder plus n would be one past the last).
    return r < 0 ? r + n : r;
}

glm::vec2 Block::GetPoint(int iIndex) const {
    if (pointList.empty()) {
        return glm::vec2(0.0f);
    }
    return pointList[static_cast<std::size_t>(Wrap(iIndex))];
}

// Counts the edges crossed by a ray from the point towards larger x; an odd count means inside. In
// a square from 0 to 4, the point (1,2) passes only the edge at x=4 and is inside.
bool Block::Contains(const glm::vec2& iPoint) const {
    bool inside = false;
    const std::size_t n = pointList.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const glm::vec2& a = pointList[i];
        const glm::vec2& b = pointList[j];
        // The first test lets through only edges whose ends differ in height, so the division
        // below never has a zero divisor.
        if ((a.y > iPoint.y) != (b.y > iPoint.y) &&
            iPoint.x < (b.x - a.x) * (iPoint.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

// Starts at the blocked edge's first corner and steps down until a corner sees iTarget. Only this
// polygon is tested; others in the way are left to the next Detour step. Stopping at the start
// corner bounds the loop when no corner sees the target.
std::vector<glm::vec2> Block::GetRightPath(int iIndex, const glm::vec2& iTarget) const {
    std::vector<glm::vec2> path;
    if (pointList.empty()) {
        return path;
    }
    const int start = Wrap(iIndex);
    int at = start;
    path.push_back(GetPoint(at));
    while (CheckCross(iTarget, path.back()).isCross) {
        at = Wrap(at - 1);
        if (at == start) {
            break;
        }
        path.push_back(GetPoint(at));
    }
    return path;
}

// Mirror of GetRightPath: starts at the edge's second corner, steps up, and stops before reaching
// the edge's first corner.
std::vector<glm::vec2> Block::GetLeftPath(int iIndex, const glm::vec2& iTarget) const {
    std::vector<glm::vec2> path;
    if (pointList.empty()) {
        return path;
    }
    const int stop = Wrap(iIndex);
    int at = Wrap(iIndex + 1);
    path.push_back(GetPoint(at));
    while (CheckCross(iTarget, path.back()).isCross) {
        at = Wrap(at + 1);
        if (at == stop) {
            break;
        }
        path.push_back(GetPoint(at));
    }
    return path;
}

void Finder::Init(const std::vector<std::vector<glm::vec2>>& iPolygons) {
    blockList.clear();
    for (const auto& polygon : iPolygons) {
        blockList.emplace_back(polygon);
    }
}

NearBlockResult Finder::GetNearBlock(const glm::vec2& iStart, const glm::vec2& iEnd) const {
    NearBlockResult result;
    float best = std::numeric_limits<float>::max();
    for (const Block& block : blockList) {
        const CrossResult r = block.CheckCross(iStart, iEnd);
        // With equal distances the later block wins. The returned pointer refers into blockList,
        // so it is valid only until the next Init.
        if (r.isCross && r.crossDistance <= best) {
            best = r.crossDistance;
            result.nearBlock = &block;
            result.crossResult = r;
        }
    }
    return result;
}

int Finder::DepthLimit() const {
    // Every step of a detour that gets anywhere ends on a corner; more steps than there are
    // corners (twice, for walks that pass a corner again) means the end cannot be reached.
    std::size_t corners = 0;
    for (const Block& block : blockList) {
        corners += block.pointList.size();
    }
    return static_cast<int>(2 * corners + 4);
}

// Appends the walk to oPath without iStart. For the square (0,0), (4,0), (4,4), (0,4) and a line
// from (-2,2) to (6,2), edge 3 blocks first; left takes corners 0 and 1, right takes 3 and 2, and
// from there the end is in view. On failure oPath keeps the partial walk, which the callers
// discard.
bool Finder::Detour(const glm::vec2& iStart, const glm::vec2& iEnd, bool iLeft, int iDepth,
                    std::vector<glm::vec2>& oPath) const {
    const NearBlockResult near = GetNearBlock(iStart, iEnd);
    if (near.nearBlock == nullptr) {
        oPath.push_back(iEnd);
        return true;
    }
    // Checked after the clear-line test, so a walk that reaches the end exactly at the limit still
    // succeeds.
    if (iDepth >= DepthLimit()) {
        return false;
    }
    const int index = near.crossResult.crossIndex;
    const glm::vec2 corner = near.nearBlock->GetPoint(iLeft ? index + 1 : index);
    // Another edge may block the way to the chosen corner; the walk then first goes around that
    // block, aiming at the corner instead of the end.
    const NearBlockResult near2 = GetNearBlock(iStart, corner);
    std::vector<glm::vec2> walk;
    if (near2.nearBlock != nullptr) {
        walk = iLeft ? near2.nearBlock->GetLeftPath(near2.crossResult.crossIndex, corner)
                     : near2.nearBlock->GetRightPath(near2.crossResult.crossIndex, corner);
    } else {
        walk = iLeft ? near.nearBlock->GetLeftPath(index, iEnd)
                     : near.nearBlock->GetRightPath(index, iEnd);
    }
    if (walk.empty()) {
        return false;
    }
    oPath.insert(oPath.end(), walk.begin(), walk.end());
    return Detour(walk.back(), iEnd, iLeft, iDepth + 1, oPath);
}

std::vector<glm::vec2> Finder::FindLeft(const glm::vec2& iStart, const glm::vec2& iEnd) {
    std::vector<glm::vec2> path;
    if (!Detour(iStart, iEnd, true, 0, path)) {
        // Find reads this flag afterwards; one failing side is enough to make it replace both
        // paths.
        _gaveUp = true;
        return {iEnd};
    }
    return path;
}

std::vector<glm::vec2> Finder::FindRight(const glm::vec2& iStart, const glm::vec2& iEnd) {
    std::vector<glm::vec2> path;
    if (!Detour(iStart, iEnd, false, 0, path)) {
        _gaveUp = true;
        return {iEnd};
    }
    return path;
}

// Each path begins with iStart and ends with iEnd. Two paths come back even on failure, and
// FindRandomPath relies on that when it indexes 0 and 1.
std::vector<std::vector<glm::vec2>> Finder::Find(const glm::vec2& iStart, const glm::vec2& iEnd) {
    _gaveUp = false;
    // An end inside an obstacle cannot be reached around it.
    for (const Block& block : blockList) {
        if (block.pointList.size() >= 3 && block.Contains(iEnd)) {
            _gaveUp = true;
        }
    }
    std::vector<glm::vec2> left{iStart};
    std::vector<glm::vec2> right{iStart};
    if (!_gaveUp) {
        for (const glm::vec2& p : FindLeft(iStart, iEnd)) {
            left.push_back(p);
        }
        for (const glm::vec2& p : FindRight(iStart, iEnd)) {
            right.push_back(p);
        }
    }
    if (_gaveUp) {
        W("Find():no detour reaches ({0}, {1}) from ({2}, {3}); walking straight", iEnd.x, iEnd.y,
          iStart.x, iStart.y);
        return {{iStart, iEnd}, {iStart, iEnd}};
    }
    return {std::move(left), std::move(right)};
}

std::vector<std::vector<glm::vec2>> FindPathUtils::FindPath2D(
    const glm::vec2& iStart, const glm::vec2& iEnd,
    const std::vector<std::vector<glm::vec2>>& iPolygons) {
    Finder finder;
    finder.Init(iPolygons);
    return finder.Find(iStart, iEnd);
}

std::vector<std::vector<glm::vec3>> FindPathUtils::FindPathXZ(
    const glm::vec3& iStart, const glm::vec3& iEnd,
    const std::vector<std::vector<glm::vec3>>& iPolygons) {
    std::vector<std::vector<glm::vec2>> polygons;
    polygons.reserve(iPolygons.size());
    for (const auto& polygon : iPolygons) {
        std::vector<glm::vec2> flat;
        flat.reserve(polygon.size());
        for (const glm::vec3& p : polygon) {
            flat.emplace_back(p.x, p.z);
        }
        polygons.push_back(std::move(flat));
    }
    const auto paths =
        FindPath2D(glm::vec2(iStart.x, iStart.z), glm::vec2(iEnd.x, iEnd.z), polygons);
    std::vector<std::vector<glm::vec3>> result;
    for (const auto& path : paths) {
        std::vector<glm::vec3> lifted;
        lifted.reserve(path.size());
        for (const glm::vec2& p : path) {
            // Every point takes the start's height, the end included: from y=2 to y=5 the last
            // point has y=2.
            lifted.emplace_back(p.x, iStart.y, p.y);
        }
        result.push_back(std::move(lifted));
    }
    return result;
}

// Returns the shorter of the two paths, and the left one when they are equally long, as in the
// square example at Detour.
std::vector<glm::vec3> FindPathUtils::FindRandomPath(
    const glm::vec3& iStart, const glm::vec3& iEnd,
    const std::vector<std::vector<glm::vec3>>& iPolygons) {
    auto paths = FindPathXZ(iStart, iEnd, iPolygons);
    const float left = GetDistanceByList(paths[0]);
    const float right = GetDistanceByList(paths[1]);
    return right < left ? std::move(paths[1]) : std::move(paths[0]);
}

// Starting at 1 makes an empty list or a single point give 0.
float FindPathUtils::GetDistanceByList(const std::vector<glm::vec3>& iPoints) {
    float total = 0.0f;
    for (std::size_t i = 1; i < iPoints.size(); ++i) {
        total += glm::distance(iPoints[i - 1], iPoints[i]);
    }
    return total;
}

}  // namespace hx
