// Kept and saved in house records; not used by the game.
#pragma once

#include <string>

#include "engine/reflect/Reflect.h"

namespace hx {

struct FishingDataInfo {
    std::string _storageKey = "FishingDataInfo";
    int SpecialWorkerId = 1001;
    int WorkTime = 0;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(_storageKey);
        HX_FIELD(SpecialWorkerId);
        HX_FIELD(WorkTime);
    }
};

}  // namespace hx
