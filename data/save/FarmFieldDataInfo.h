// Same shape as the fishing record; no record holds it.
#pragma once

#include <string>

#include "engine/reflect/Reflect.h"

namespace hx {

struct FarmFieldDataInfo {
    std::string _storageKey = "FarmFieldDataInfo";
    int FarmerId = 5001;
    int WorkTime = 0;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(_storageKey);
        HX_FIELD(FarmerId);
        HX_FIELD(WorkTime);
    }
};

}  // namespace hx
