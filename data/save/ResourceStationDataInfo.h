// The saved collection of resource stations, stored under "ResourceStationDataInfo".
#pragma once

#include <string>
#include <vector>

#include "data/save/ResourceStationData.h"
#include "engine/reflect/Reflect.h"

namespace hx {

struct ResourceStationDataInfo {
    std::string _storageKey = "ResourceStationDataInfo";
    std::vector<ResourceStationData> ResourceStationDataList;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(_storageKey);
        HX_FIELD(ResourceStationDataList);
    }
};

}  // namespace hx
