// Cost ratios of a timed event: shop prices and achievement build costs.
#pragma once

#include "engine/reflect/Reflect.h"

namespace hx {

struct EventSettingsInfo {
    float BuyRatio = 1.0f;
    float BuildRatio = 1.0f;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(BuyRatio);
        HX_FIELD(BuildRatio);
    }
};

}  // namespace hx
