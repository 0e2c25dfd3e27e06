// Row of the configuration table of water levels of houses built on water. Members are listed in
// file order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"

namespace hx {

struct EntityData_SceneWaterInfoCfg {
    int32_t ID = 0;
    std::string Name;
    std::vector<float> WaterInfo;
    int32_t BrickNum = 0;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(Name);
        HX_FIELD(WaterInfo);
        HX_FIELD(BrickNum);
    }
};

}  // namespace hx
