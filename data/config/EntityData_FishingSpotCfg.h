// Row of the configuration table of fisheries. Members are listed in file order.
#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/Reflect.h"

namespace hx {

struct EntityData_FishingSpotCfg {
    int32_t ID = 0;
    int32_t Size = 0;
    std::string FieldPrefab;
    std::string GoldProduce;
    float MaterialProduce = 0.0f;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(Size);
        HX_FIELD(FieldPrefab);
        HX_FIELD(GoldProduce);
        HX_FIELD(MaterialProduce);
    }
};

}  // namespace hx
