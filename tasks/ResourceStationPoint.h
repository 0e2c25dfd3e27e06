// The places of one resource-station type on one floor of a house: a station of that type may
// stand on any of Points, addressed by its index (the station's PosIndex).
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "data/save/ResourceStationType.h"
#include "engine/reflect/Reflect.h"

namespace hx {

struct ResourceStationPoint {
    int FloorNo = 0;
    ResourceStationType Type = ResourceStationType::NONE;
    std::vector<glm::vec3> Points;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(FloorNo);
        HX_FIELD(Type);
        HX_FIELD(Points);
    }
};

}  // namespace hx
