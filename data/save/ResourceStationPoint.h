// The places of one resource-station type on one floor of a house: a station of that type may
// stand on any of Points, addressed by its index (the station's PosIndex). Saved with the event
// record (each point as {"x", "y", "z"}).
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

    // A point in its saved form.
    struct SavedPoint {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;

        template <class V>
        void Reflect(V& v) {
            HX_FIELD(x);
            HX_FIELD(y);
            HX_FIELD(z);
        }
    };

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(FloorNo);
        HX_FIELD(Type);
        v.Property(
            "Points",
            [this] {
                std::vector<SavedPoint> out;
                out.reserve(Points.size());
                for (const glm::vec3& p : Points) {
                    out.push_back({p.x, p.y, p.z});
                }
                return out;
            },
            [this](const std::vector<SavedPoint>& saved) {
                Points.clear();
                for (const SavedPoint& p : saved) {
                    Points.emplace_back(p.x, p.y, p.z);
                }
            });
    }
};

}  // namespace hx
