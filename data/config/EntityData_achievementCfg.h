// Row of the configuration table of build achievements of a house. Members are listed in file
// order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"

namespace hx {

struct EntityData_achievementCfg {
    int32_t ID = 0;
    int32_t HouseID = 0;
    std::string Discrip;
    std::string Icon;
    int32_t Condition = 0;
    int32_t Cond_Per = 0;
    int32_t RwdType = 0;
    std::vector<int32_t> RwdID;
    std::vector<int32_t> RwdNum;
    std::string Need;
    float GoldBuff = 0.0f;
    std::string GoldAdd;
    std::string Desc;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(HouseID);
        HX_FIELD(Discrip);
        HX_FIELD(Icon);
        HX_FIELD(Condition);
        HX_FIELD(Cond_Per);
        HX_FIELD(RwdType);
        HX_FIELD(RwdID);
        HX_FIELD(RwdNum);
        HX_FIELD(Need);
        HX_FIELD(GoldBuff);
        HX_FIELD(GoldAdd);
        HX_FIELD(Desc);
    }
};

}  // namespace hx
