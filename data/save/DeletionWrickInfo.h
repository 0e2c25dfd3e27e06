// Kept and saved in house records; not used by the game.
#pragma once

#include "engine/reflect/Reflect.h"

namespace hx {

struct DeletionWrickInfo {
    int BuildIndex = 0;
    int StartIndex = 0;
    int WirckNums = 0;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(BuildIndex);
        HX_FIELD(StartIndex);
        HX_FIELD(WirckNums);
    }
};

}  // namespace hx
