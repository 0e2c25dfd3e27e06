// Geometry tests of routes and bounds in the horizontal x-z plane.
#pragma once

#include <glm/vec3.hpp>

#include "core/Bounds.h"

namespace hx {

class UtilsMath {
  public:
    // The side of the point relative to the line start->end in the x-z plane: -1, 0 or 1.
    static int CheckPositionWithLine(const glm::vec3& lineStart, const glm::vec3& lineEnd,
                                     const glm::vec3& point);
    // Whether the box holds the point (borders included); with ignoreHeight only x and z count.
    static bool IsPosInBounds(const Bounds& box, const glm::vec3& point, bool ignoreHeight);
};

}  // namespace hx
