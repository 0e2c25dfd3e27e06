/*
 * Side and containment tests on x and z; height counts only in the full box test.
 */
#include "core/UtilsMath.h"

namespace hx {

int UtilsMath::CheckPositionWithLine(const glm::vec3& lineStart, const glm::vec3& lineEnd,
                                     const glm::vec3& point) {
    const glm::vec3 d = point - lineStart;
    const glm::vec3 l = lineEnd - lineStart;
    // For a line from the origin to z = 1, a point at x = 1 gives 1 * 1 - 0 * 0 = 1, so it lies on
    // side 1.
    const float cross = d.x * l.z - d.z * l.x;
    if (cross < 0.0f) {
        return -1;
    }
    return cross > 0.0f ? 1 : 0;
}

bool UtilsMath::IsPosInBounds(const Bounds& box, const glm::vec3& point, bool ignoreHeight) {
    if (!ignoreHeight) {
        return box.Contains(point);
    }
    const glm::vec3 lo = box.Min();
    const glm::vec3 hi = box.Max();
    return point.x >= lo.x && point.x <= hi.x && point.z >= lo.z && point.z <= hi.z;
}

}  // namespace hx
