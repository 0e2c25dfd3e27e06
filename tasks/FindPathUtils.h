// Walks around obstacle polygons on the ground plane (x, z): straight until the first polygon in
// the way, along its corners until the rest of the way is clear of it, and on from there; the
// shorter of the two detours (keeping the obstacles left or right) is taken. No state is kept
// between queries.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "core/ClassExtension.h"

namespace hx {

struct CrossResult {
    bool isCross = false;
    float crossDistance = 0.0f;
    int crossIndex = 0;

    bool IsCross() const { return isCross; }
    float CrossDistance() const { return crossDistance; }
    int CrossIndex() const { return crossIndex; }
};

class Block;

struct NearBlockResult {
    const Block* nearBlock = nullptr;
    hx::CrossResult crossResult;

    const Block* NearBlock() const { return nearBlock; }
    const hx::CrossResult& CrossResult() const { return crossResult; }
};

// One obstacle polygon; the last corner connects back to the first.
class Block : public ClassExtension {
  public:
    std::vector<glm::vec2> pointList;

    explicit Block(std::vector<glm::vec2> iPoints) : pointList(std::move(iPoints)) {}

    // The nearest crossing of segment start-end with this polygon's edges.
    hx::CrossResult CheckCross(const glm::vec2& iStart, const glm::vec2& iEnd) const;
    // Crossing of segment ab with segment cd; touching is not crossing.
    static hx::CrossResult CheckTwoLine(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c,
                                        const glm::vec2& d);
    // Corner walks toward a target: backwards from corner iIndex (right) or forwards from
    // corner iIndex + 1 (left), until a corner sees the target past this polygon.
    std::vector<glm::vec2> GetRightPath(int iIndex, const glm::vec2& iTarget) const;
    std::vector<glm::vec2> GetLeftPath(int iIndex, const glm::vec2& iTarget) const;
    // The corner at an index taken around the polygon.
    glm::vec2 GetPoint(int iIndex) const;
    // The point lies inside the polygon (even-odd rule; on an edge counts as outside or inside).
    bool Contains(const glm::vec2& iPoint) const;
    int Wrap(int iIndex) const;
};

class Finder : public ClassExtension {
  public:
    std::vector<Block> blockList;

    void Init(const std::vector<std::vector<glm::vec2>>& iPolygons);
    // [left path, right path], each beginning with start.
    std::vector<std::vector<glm::vec2>> Find(const glm::vec2& iStart, const glm::vec2& iEnd);
    // The detour corners followed by end, without start.
    std::vector<glm::vec2> FindLeft(const glm::vec2& iStart, const glm::vec2& iEnd);
    std::vector<glm::vec2> FindRight(const glm::vec2& iStart, const glm::vec2& iEnd);
    NearBlockResult GetNearBlock(const glm::vec2& iStart, const glm::vec2& iEnd) const;

    // True when the last search gave up (an end inside or enclosed by obstacles).
    bool GaveUp() const { return _gaveUp; }

  private:
    bool Detour(const glm::vec2& iStart, const glm::vec2& iEnd, bool iLeft, int iDepth,
                std::vector<glm::vec2>& oPath) const;
    int DepthLimit() const;

    bool _gaveUp = false;
};

class FindPathUtils {
  public:
    // The shorter detour from start to end around the polygons (left on a tie), in 3D at the
    // start's height. An end that no detour reaches gives [start, end].
    static std::vector<glm::vec3> FindRandomPath(
        const glm::vec3& iStart, const glm::vec3& iEnd,
        const std::vector<std::vector<glm::vec3>>& iPolygons);
    // Both detours in 3D, left first.
    static std::vector<std::vector<glm::vec3>> FindPathXZ(
        const glm::vec3& iStart, const glm::vec3& iEnd,
        const std::vector<std::vector<glm::vec3>>& iPolygons);
    static std::vector<std::vector<glm::vec2>> FindPath2D(
        const glm::vec2& iStart, const glm::vec2& iEnd,
        const std::vector<std::vector<glm::vec2>>& iPolygons);
    static float GetDistanceByList(const std::vector<glm::vec3>& iPoints);
};

}  // namespace hx
