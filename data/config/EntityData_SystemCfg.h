// Row of the configuration table of system switches (keyed by Type). Members are listed in file
// order.
#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/Reflect.h"

namespace hx {

struct EntityData_SystemCfg {
    std::string Type;
    float Value = 0.0f;
    float OffOn = 0.0f;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(Type);
        HX_FIELD(Value);
        HX_FIELD(OffOn);
    }
};

}  // namespace hx
