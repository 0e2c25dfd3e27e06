// Row of the configuration table of chest contents: one weighted row of a chest type. Members are
// listed in file order.
#pragma once

#include <cstdint>

#include "engine/reflect/Reflect.h"

namespace hx {

struct EntityData_ChestCfg {
    int32_t ID = 0;
    int32_t RwdID = 0;
    int32_t RwdType = 0;
    int32_t Num = 0;
    int32_t Weights = 0;
    int32_t ChestType = 0;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(RwdID);
        HX_FIELD(RwdType);
        HX_FIELD(Num);
        HX_FIELD(Weights);
        HX_FIELD(ChestType);
    }
};

}  // namespace hx
