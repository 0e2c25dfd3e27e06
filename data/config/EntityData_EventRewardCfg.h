// Row of the configuration table of timed-event quest rewards. Members are listed in file order.
#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/Reflect.h"

namespace hx {

struct EntityData_EventRewardCfg {
    int32_t ID = 0;
    int32_t RelativeID = 0;
    std::string Discrip;
    int32_t Condition = 0;
    int32_t RwdType = 0;
    int32_t RwdID = 0;
    int32_t RwdNum = 0;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(RelativeID);
        HX_FIELD(Discrip);
        HX_FIELD(Condition);
        HX_FIELD(RwdType);
        HX_FIELD(RwdID);
        HX_FIELD(RwdNum);
    }
};

}  // namespace hx
