// Row of the configuration table of special-guest levels bought with coins, by produce type.
// Members are listed in file order.
#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/Reflect.h"

namespace hx {

struct EntityData_SpecialGuestLvlUpbyCoinCfg {
    int32_t ID = 0;
    int32_t ProduceType = 0;
    int32_t Level = 0;
    int32_t Cost = 0;
    std::string IdleProduce;
    int32_t Star = 0;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(ProduceType);
        HX_FIELD(Level);
        HX_FIELD(Cost);
        HX_FIELD(IdleProduce);
        HX_FIELD(Star);
    }
};

}  // namespace hx
