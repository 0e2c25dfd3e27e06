// Row of the configuration table of items that rewards refer to. Members are listed in file order.
#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/Reflect.h"

namespace hx {

struct EntityData_ItemCfg {
    int32_t ID = 0;
    int32_t Type = 0;
    int32_t subType = 0;
    std::string Name;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(Type);
        HX_FIELD(subType);
        HX_FIELD(Name);
    }
};

}  // namespace hx
