// Row of the configuration table of loading tips. Members are listed in file order.
#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/Reflect.h"

namespace hx {

struct EntityData_TipsCfg {
    int32_t ID = 0;
    std::string TipText;
    int32_t RwdID = 0;
    int32_t RwdNum = 0;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(TipText);
        HX_FIELD(RwdID);
        HX_FIELD(RwdNum);
    }
};

}  // namespace hx
