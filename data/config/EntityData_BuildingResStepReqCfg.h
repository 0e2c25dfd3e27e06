// Row of the configuration table of build-step requirements: one range of block indices of a house.
// Members are listed in file order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/config/OrderedMap.h"
#include "engine/reflect/Reflect.h"

namespace hx {

struct EntityData_BuildingResStepReqCfg {
    int32_t ID = 0;
    int32_t HouseID = 0;
    std::vector<int32_t> StepRange;
    int32_t BrickRequired = 0;
    std::string BrickPrice;
    int32_t ResRequired = 0;
    float VideoReward = 0.0f;
    float VideoRewardMax = 0.0f;
    int32_t OrnamentID = 0;
    int32_t SuperProduction = 0;
    OrderedMap<int32_t, int32_t> ResDistributionList;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(HouseID);
        HX_FIELD(StepRange);
        HX_FIELD(BrickRequired);
        HX_FIELD(BrickPrice);
        HX_FIELD(ResRequired);
        HX_FIELD(VideoReward);
        HX_FIELD(VideoRewardMax);
        HX_FIELD(OrnamentID);
        HX_FIELD(SuperProduction);
        HX_FIELD(ResDistributionList);
    }
};

}  // namespace hx
