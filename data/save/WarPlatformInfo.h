// A merge board: its slots and the items waiting to be placed (item id, box kind). Stored under
// "WarPlatformInfo" for the board from before islands existed; every island and event has one.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/save/BOXType.h"
#include "data/save/PlatformUnitInfo.h"
#include "engine/reflect/Reflect.h"

namespace hx {

struct WarPlatformInfo {
    std::string _storageKey = "WarPlatformInfo";
    std::vector<PlatformUnitInfo> unitInfoList;
    std::vector<std::pair<int, BOXType>> tempItemList;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(_storageKey);
        HX_FIELD(unitInfoList);
        HX_FIELD(tempItemList);
    }
};

}  // namespace hx
