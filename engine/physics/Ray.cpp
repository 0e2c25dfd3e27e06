/*
 * Stores the origin and scales the direction to length 1, so GetPoint's distance is in world
 * units.
 */
#include "engine/physics/Ray.h"

#include <cmath>

namespace engine {

Ray::Ray(const glm::vec3& origin, const glm::vec3& direction) : origin_(origin) {
    const float length = glm::length(direction);
    if (std::isfinite(length) && length > 1e-12f) {
        direction_ = direction / length;
    }
}

}  // namespace engine
