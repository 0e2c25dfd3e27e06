// An axis-aligned box given by its centre and size (borders belong to the box).
#pragma once

#include <glm/vec3.hpp>

namespace hx {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};

    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
        return Bounds{(min + max) * 0.5f, max - min};
    }
    glm::vec3 Min() const { return center - size * 0.5f; }
    glm::vec3 Max() const { return center + size * 0.5f; }
    bool Contains(const glm::vec3& p) const {
        const glm::vec3 lo = Min();
        const glm::vec3 hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
};

}  // namespace hx
