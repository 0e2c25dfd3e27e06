// Row of the configuration table of farm lands. Members are listed in file order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"

namespace hx {

struct EntityData_FarmLandCfg {
    int32_t ID = 0;
    std::vector<int32_t> Size;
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
