// The island world record, stored under "IslandInfo": one house record per house and one
// IslandData per island.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/save/HouseInfo.h"
#include "data/save/IslandData.h"
#include "engine/reflect/Reflect.h"

namespace hx {

struct IslandInfo {
    std::string _storageKey = "IslandInfo";
    std::vector<HouseInfo> houseInfoList;
    std::map<int, IslandData> DicIslandData;

    // The first house record with that id, or nothing.
    HouseInfo* GetHouse(int iId) {
        for (HouseInfo& house : houseInfoList) {
            if (house.HouseId() == iId) {
                return &house;
            }
        }
        return nullptr;
    }

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(_storageKey);
        HX_FIELD(houseInfoList);
        HX_FIELD(DicIslandData);
    }
};

}  // namespace hx
