// One ad-strategy entry kept in the miscellaneous record.
#pragma once

#include "engine/reflect/Reflect.h"

namespace hx {

struct NoAdStrategyData {
    int intervalTime = 0;
    double rewardRate = 0.0;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(intervalTime);
        HX_FIELD(rewardRate);
    }
};

}  // namespace hx
