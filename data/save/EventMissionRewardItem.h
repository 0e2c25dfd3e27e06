// One floor mission of a timed event, as the server sent it.
#pragma once

#include <string>

#include "engine/reflect/Reflect.h"

namespace hx {

struct EventMissionRewardItem {
    int Condition = 0;
    int ID = 0;
    int RwdID = 0;
    int RwdType = 0;
    int RwdNum = 0;
    std::string Discrip;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(Condition);
        HX_FIELD(ID);
        HX_FIELD(RwdID);
        HX_FIELD(RwdType);
        HX_FIELD(RwdNum);
        HX_FIELD(Discrip);
    }
};

}  // namespace hx
