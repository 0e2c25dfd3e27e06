// Row of the configuration table of building resources and props. Members are listed in file order.
#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/Reflect.h"

namespace hx {

struct EntityData_BuildingResCfg {
    int32_t ID = 0;
    std::string IconName;
    std::string ModelName;
    std::string ResName;
    int32_t ResType = 0;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(IconName);
        HX_FIELD(ModelName);
        HX_FIELD(ResName);
        HX_FIELD(ResType);
    }
};

}  // namespace hx
