// Bounding boxes of meshes placed at a position.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "core/Bounds.h"

namespace hx {

class UtilsMesh {
  public:
    // The smallest box holding every vertex moved by position; a mesh without vertices gives a
    // box of size zero at the position.
    static Bounds GetBoundsOfMesh(const glm::vec3& position,
                                  const std::vector<glm::vec3>& vertices);
};

}  // namespace hx
