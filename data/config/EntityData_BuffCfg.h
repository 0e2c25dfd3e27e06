// Row of the configuration table of buffs (read, not used by the game). Members are listed in file
// order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"

namespace hx {

struct EntityData_BuffCfg {
    int32_t ID = 0;
    int32_t Type = 0;
    int32_t Active = 0;
    int32_t Loop = 0;
    int32_t DurationTime = 0;
    std::string PrefabName;
    std::vector<int32_t> Values;
    std::string Info;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(Type);
        HX_FIELD(Active);
        HX_FIELD(Loop);
        HX_FIELD(DurationTime);
        HX_FIELD(PrefabName);
        HX_FIELD(Values);
        HX_FIELD(Info);
    }
};

}  // namespace hx
