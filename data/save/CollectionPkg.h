// The current collection offer package kept in the miscellaneous record.
#pragma once

#include <string>
#include <vector>

#include "data/save/RewardDropInfo.h"
#include "engine/reflect/Reflect.h"

namespace hx {

// A default-constructed package has empty texts and lists and zero for gem and createTime.
struct CollectionPkg {
    std::string product_id;
    std::string product_price;
    std::string product_off;
    std::string original_price;
    int gem = 0;
    std::vector<int> chestType;
    int createTime = 0;
    std::vector<RewardDropInfo> rewardInfos;
    std::vector<int> rewardCounts;

    // Passes the members to the visitor in declaration order. A member added to the struct needs
    // its own HX_FIELD line, or visitors will not reach it.
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(product_id);
        HX_FIELD(product_price);
        HX_FIELD(product_off);
        HX_FIELD(original_price);
        HX_FIELD(gem);
        HX_FIELD(chestType);
        HX_FIELD(createTime);
        HX_FIELD(rewardInfos);
        HX_FIELD(rewardCounts);
    }
};

}  // namespace hx
