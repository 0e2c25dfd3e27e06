// Row of the configuration table of rebuilds (read, not used by the game). Members are listed in
// file order.
#pragma once

#include <cstdint>

#include "engine/reflect/Reflect.h"

namespace hx {

struct EntityData_RebuildCfg {
    int32_t ID = 0;
    int32_t HouseID = 0;
    int32_t RebuildNum = 0;
    int32_t WorkLv = 0;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(HouseID);
        HX_FIELD(RebuildNum);
        HX_FIELD(WorkLv);
    }
};

}  // namespace hx
