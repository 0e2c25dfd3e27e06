// The walking data of a house: the default spawn point, obstacle outlines, the workshop outline
// and one way per block (its last point is the work point at the block).
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace hx {

struct HinderPoints {
    std::vector<glm::vec3> Points;  // an obstacle polygon
};

struct RouteData {
    int BlockIndex = 0;
    std::vector<glm::vec3> Points;
};

struct Routes {
    glm::vec3 BornPos{0.0f};
    std::vector<hx::HinderPoints> HinderPoints;
    std::vector<glm::vec3> WorkShopBounds;
    std::vector<RouteData> Ways;
};

}  // namespace hx
