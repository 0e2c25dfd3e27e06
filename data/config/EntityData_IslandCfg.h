// Row of the configuration table of islands, in the order they take the houses. Members are listed
// in file order.
#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/Reflect.h"

namespace hx {

struct EntityData_IslandCfg {
    int32_t ID = 0;
    std::string Name;
    std::string Descrip;
    std::string IconName;
    int32_t HouseNum = 0;
    float CoinBuff = 0.0f;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(Name);
        HX_FIELD(Descrip);
        HX_FIELD(IconName);
        HX_FIELD(HouseNum);
        HX_FIELD(CoinBuff);
    }
};

}  // namespace hx
