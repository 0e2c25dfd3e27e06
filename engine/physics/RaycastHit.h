// What a ray cast found: the collider, how far along the ray, where, and the surface normal.
#pragma once

#include <glm/glm.hpp>

namespace engine {

class BoxCollider;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

}  // namespace engine
