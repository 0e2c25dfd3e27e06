// A box in world space: a centre, three unit axes and the half extent along each axis.
#pragma once

#include <array>
#include <optional>

#include <glm/glm.hpp>

#include "engine/physics/Ray.h"

namespace engine {

class OrientedBox {
  public:
    struct Hit {
        float distance = 0.0f;
        glm::vec3 normal{0.0f};
    };

    OrientedBox() = default;
    // Axes must be unit length and perpendicular; negative half extents count as positive.
    OrientedBox(const glm::vec3& centre, const std::array<glm::vec3, 3>& axes,
                const glm::vec3& halfExtents);
    // The box of a local-space box (centre, full size) placed by a local-to-world matrix. Scale
    // goes into the extents; a sheared matrix gives the box spanned by its column directions.
    static OrientedBox FromMatrix(const glm::mat4& localToWorld, const glm::vec3& centre,
                                  const glm::vec3& size);

    const glm::vec3& Centre() const { return centre_; }
    const std::array<glm::vec3, 3>& Axes() const { return axes_; }
    const glm::vec3& HalfExtents() const { return half_; }
    // Corners of the axis-aligned box that encloses this one.
    glm::vec3 Min() const;
    glm::vec3 Max() const;
    // Inside or on the surface.
    bool Contains(const glm::vec3& point) const;

    // Where the ray enters the box, within maxDistance. A ray that starts inside the box does not
    // hit it (it never enters); one that starts on the surface hits at distance 0.
    std::optional<Hit> Intersect(const Ray& ray, float maxDistance) const;

  private:
    glm::vec3 centre_{0.0f};
    std::array<glm::vec3, 3> axes_{glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)};
    glm::vec3 half_{0.5f};
};

}  // namespace engine
