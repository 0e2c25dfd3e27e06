// Row of the configuration table of texts by id. Members are listed in file order.
#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/Reflect.h"

namespace hx {

struct EntityData_UITextsCfg {
    int32_t ID = 0;
    std::string TipText;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(TipText);
    }
};

}  // namespace hx
