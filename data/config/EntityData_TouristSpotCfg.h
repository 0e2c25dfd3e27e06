// Row of the configuration table of tour spots. Members are listed in file order.
#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/Reflect.h"

namespace hx {

struct EntityData_TouristSpotCfg {
    int32_t ID = 0;
    std::string GoldProduce;
    float MaterialProduce = 0.0f;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(GoldProduce);
        HX_FIELD(MaterialProduce);
    }
};

}  // namespace hx
