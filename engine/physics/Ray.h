// A half line: an origin and a unit direction.
#pragma once

#include <glm/glm.hpp>

namespace engine {

class Ray {
  public:
    Ray() = default;
    // The direction is normalised; a zero (or non-finite) direction becomes +Z.
    Ray(const glm::vec3& origin, const glm::vec3& direction);

    const glm::vec3& Origin() const { return origin_; }
    const glm::vec3& Direction() const { return direction_; }
    glm::vec3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

  private:
    glm::vec3 origin_{0.0f};
    glm::vec3 direction_{0.0f, 0.0f, 1.0f};
};

}  // namespace engine
