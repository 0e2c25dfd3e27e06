/*
 * Scans the vertices for the smallest and largest coordinate on each axis, then moves both corners
 * by the position.
 */
#include "core/UtilsMesh.h"

#include <glm/common.hpp>

namespace hx {

Bounds UtilsMesh::GetBoundsOfMesh(const glm::vec3& position,
                                  const std::vector<glm::vec3>& vertices) {
    if (vertices.empty()) {
        return Bounds{position, glm::vec3(0.0f)};
    }
    // Starting from a real vertex keeps the origin from stretching the box.
    glm::vec3 lo = vertices.front();
    glm::vec3 hi = vertices.front();
    for (const glm::vec3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    return Bounds::FromMinMax(lo + position, hi + position);
}

}  // namespace hx
