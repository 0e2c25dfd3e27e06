// The per-island values: shop, achievement multiplier and achievements, merge board, pending
// achievement rewards, offline time and the offline gold not yet collected, gold and highest merge
// item.
#pragma once

#include <map>
#include <string>

#include "data/const/ConstValue.h"
#include "data/save/OfflinePending.h"
#include "data/save/ShopInfo.h"
#include "data/save/WarPlatformInfo.h"
#include "engine/reflect/Reflect.h"

namespace hx {

struct IslandData {
    hx::ShopInfo ShopInfo;
    float GoldBuffAchieve = 1.0f;
    std::map<int, int> ArchiveDic;
    WarPlatformInfo MergeItemsInfo;
    std::map<int, int> AchieveRewards;
    int OfflineTime = 0;
    OfflinePending OfflineGoldPending;
    std::string Gold = "10";
    int MaxItemId = ConstValue::NORMAL_BUG_ID;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ShopInfo);
        HX_FIELD(GoldBuffAchieve);
        HX_FIELD(ArchiveDic);
        HX_FIELD(MergeItemsInfo);
        HX_FIELD(AchieveRewards);
        HX_FIELD(OfflineTime);
        HX_FIELD(OfflineGoldPending);
        HX_FIELD(Gold);
        HX_FIELD(MaxItemId);
    }
};

}  // namespace hx
