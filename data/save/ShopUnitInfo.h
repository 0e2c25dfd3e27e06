// One unit of a worker shop: worker id, times bought and current price (decimal text).
#pragma once

#include <string>

#include "engine/reflect/Reflect.h"

namespace hx {

struct ShopUnitInfo {
    int Index = 0;
    int Id = -1;
    int Count = 0;
    std::string Price = "0";

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(Index);
        HX_FIELD(Id);
        HX_FIELD(Count);
        HX_FIELD(Price);
    }
};

}  // namespace hx
