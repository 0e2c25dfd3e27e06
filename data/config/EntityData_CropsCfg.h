// Row of the configuration table of crops and fish, looked up by ID and ProduceType. Members are
// listed in file order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"

namespace hx {

// Describes one crop or fish as plain data, with times, rewards and display settings for its
// stages, and shows them to a visitor through Reflect.
struct EntityData_CropsCfg {
    // Identifies a row only together with ProduceType: with rows (3, 1) and (3, 2), a lookup for
    // ID 3 and ProduceType 2 passes over the first and returns the second.
    int32_t ID = 0;
    int32_t ProduceType = 0;
    std::string Icon;
    int32_t GrowthTime = 0;
    int32_t GrowthReward = 0;
    int32_t MaturityTime = 0;
    int32_t MaturityReward = 0;
    int32_t RipeningTime = 0;
    int32_t RipeningReward = 0;
    // A list, unlike the single time and reward beside it; it starts empty, so check its size
    // before indexing.
    std::vector<int32_t> MaterialRate;
    int32_t MaterialTime = 0;
    int32_t MaterialReward = 0;
    float MaturityScale = 0.0f;
    float MaturityOffsetY = 0.0f;
    float GrowthScale = 0.0f;
    float GrowthOffsetY = 0.0f;
    float RipeningScale = 0.0f;
    float RipeningOffsetY = 0.0f;
    std::string MaturityPrefab;
    std::string RipeningPrefab;
    // Growth has no prefab member of its own, while maturity and ripening each do.
    std::string Prefab;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(ProduceType);
        HX_FIELD(Icon);
        HX_FIELD(GrowthTime);
        HX_FIELD(GrowthReward);
        HX_FIELD(MaturityTime);
        HX_FIELD(MaturityReward);
        HX_FIELD(RipeningTime);
        HX_FIELD(RipeningReward);
        HX_FIELD(MaterialRate);
        HX_FIELD(MaterialTime);
        HX_FIELD(MaterialReward);
        HX_FIELD(MaturityScale);
        HX_FIELD(MaturityOffsetY);
        HX_FIELD(GrowthScale);
        HX_FIELD(GrowthOffsetY);
        HX_FIELD(RipeningScale);
        HX_FIELD(RipeningOffsetY);
        HX_FIELD(MaturityPrefab);
        HX_FIELD(RipeningPrefab);
        HX_FIELD(Prefab);
    }
};

}  // namespace hx
