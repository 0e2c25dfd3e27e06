// One reward of a rank band: item id and amount.
#pragma once

#include "engine/reflect/Reflect.h"

namespace hx {

struct EventRewardItem {
    int ID = 0;
    int Num = 0;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(Num);
    }
};

}  // namespace hx
