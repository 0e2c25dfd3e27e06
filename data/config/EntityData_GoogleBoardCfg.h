// Row of the configuration table of platform achievements (keyed by a string id). Members are
// listed in file order.
#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/Reflect.h"

namespace hx {

struct EntityData_GoogleBoardCfg {
    std::string ID;
    int32_t Type = 0;
    int32_t TargetID = 0;
    std::string TargetNum;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(Type);
        HX_FIELD(TargetID);
        HX_FIELD(TargetNum);
    }
};

}  // namespace hx
