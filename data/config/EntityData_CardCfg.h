// Row of the configuration table of weights of the special-guest card draw. Members are listed in
// file order.
#pragma once

#include <cstdint>

#include "engine/reflect/Reflect.h"

namespace hx {

struct EntityData_CardCfg {
    int32_t ID = 0;
    int32_t PropWeight = 0;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(PropWeight);
    }
};

}  // namespace hx
