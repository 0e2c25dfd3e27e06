// Row of the configuration table of newbie and daily missions. Members are listed in file order.
#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/Reflect.h"

namespace hx {

struct EntityData_MissionCfg {
    int32_t ID = 0;
    int32_t Type = 0;
    int32_t TargetID = 0;
    int32_t Progress = 0;
    int32_t RwdType = 0;
    int32_t RwdID = 0;
    int32_t Num = 0;
    std::string Discrip;
    std::string Icon;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(Type);
        HX_FIELD(TargetID);
        HX_FIELD(Progress);
        HX_FIELD(RwdType);
        HX_FIELD(RwdID);
        HX_FIELD(Num);
        HX_FIELD(Discrip);
        HX_FIELD(Icon);
    }
};

}  // namespace hx
