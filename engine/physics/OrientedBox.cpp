/*
 * Builds boxes from transforms and answers bounds, containment and ray queries by projecting onto
 * the three box axes. FromMatrix moves the scale out of the matrix columns into the half extents,
 * which leaves unit axes. The other methods depend on that: a dot product with an axis is then a
 * world distance that can be compared directly with a half extent.
 */
#include "engine/physics/OrientedBox.h"

#include <cmath>
#include <limits>

namespace engine {

OrientedBox::OrientedBox(const glm::vec3& centre, const std::array<glm::vec3, 3>& axes,
                         const glm::vec3& halfExtents)
    : centre_(centre), axes_(axes), half_(glm::abs(halfExtents)) {}

OrientedBox OrientedBox::FromMatrix(const glm::mat4& localToWorld, const glm::vec3& centre,
                                    const glm::vec3& size) {
    static const std::array<glm::vec3, 3> kUnit{glm::vec3(1, 0, 0), glm::vec3(0, 1, 0),
                                                glm::vec3(0, 0, 1)};
    OrientedBox box;
    box.centre_ = glm::vec3(localToWorld * glm::vec4(centre, 1.0f));
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 column(localToWorld[i]);
        const float length = glm::length(column);
        // A size of 2 under a column of length 3 gives a half extent of 3. A mirrored scale only
        // flips the axis, which leaves a symmetric box unchanged.
        box.half_[i] = std::abs(size[i]) * 0.5f * length;
        // A zero scale flattens the box; keep a usable axis for the flat side.
        box.axes_[static_cast<std::size_t>(i)] =
            length > 1e-12f ? column / length : kUnit[static_cast<std::size_t>(i)];
    }
    return box;
}

glm::vec3 OrientedBox::Min() const {
    glm::vec3 reach(0.0f);
    for (std::size_t i = 0; i < 3; ++i) {
        // Absolute values add up the farthest reach of all three axes: half extents of 1 turned 45
        // degrees about z reach 0.707 + 0.707 = 1.414 along x.
        reach += glm::abs(axes_[i]) * half_[static_cast<int>(i)];
    }
    return centre_ - reach;
}

glm::vec3 OrientedBox::Max() const {
    glm::vec3 reach(0.0f);
    for (std::size_t i = 0; i < 3; ++i) {
        reach += glm::abs(axes_[i]) * half_[static_cast<int>(i)];
    }
    return centre_ + reach;
}

bool OrientedBox::Contains(const glm::vec3& point) const {
    const glm::vec3 d = point - centre_;
    for (std::size_t i = 0; i < 3; ++i) {
        // The small relative slack admits points that rounding puts just past a face.
        if (std::abs(glm::dot(d, axes_[i])) > half_[static_cast<int>(i)] * (1.0f + 1e-6f)) {
            return false;
        }
    }
    return true;
}

// Each axis bounds the ray to an interval between two opposite faces; the ray is in the box where
// all three overlap, from the latest entry to the earliest exit. For a box at (0, 0, 5) with half
// extents 1 and a ray from the origin along +z, z gives e = 5, f = 1 and the interval 4 to 6, so
// the hit is at 4 with normal -z.
std::optional<OrientedBox::Hit> OrientedBox::Intersect(const Ray& ray, float maxDistance) const {
    constexpr float kParallel = 1e-9f;
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    glm::vec3 normal(0.0f);
    const glm::vec3 toCentre = centre_ - ray.Origin();
    for (std::size_t i = 0; i < 3; ++i) {
        const float h = half_[static_cast<int>(i)];
        const float e = glm::dot(axes_[i], toCentre);
        const float f = glm::dot(axes_[i], ray.Direction());
        if (std::abs(f) > kParallel) {
            float t1 = (e - h) / f;
            float t2 = (e + h) / f;
            if (t1 > t2) {
                std::swap(t1, t2);
            }
            // The strict comparison lets the earlier axis keep its normal when the ray enters
            // exactly through an edge or corner.
            if (t1 > enter) {
                enter = t1;
                // The ray enters through the face that looks back at it.
                normal = f > 0.0f ? -axes_[i] : axes_[i];
            }
            leave = std::min(leave, t2);
            if (enter > leave) {
                return std::nullopt;
            }
        } else if (std::abs(e) > h) {
            return std::nullopt;  // parallel to this slab and outside it
        }
    }
    if (enter < 0.0f || enter > maxDistance || leave < 0.0f) {
        return std::nullopt;
    }
    return Hit{enter, normal};
}

}  // namespace engine
