// One reward entry (kept in saved records, e.g. the shard offers).
#pragma once

#include <optional>
#include <string>

#include "data/save/RewardType.h"
#include "engine/reflect/Reflect.h"

namespace hx {

struct RewardDropInfo {
    int entity_id = 0;
    std::string num;
    RewardType type = RewardType::None;
    std::optional<std::string> otherInfo;
    bool isOnlyShowIcon = false;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(entity_id);
        HX_FIELD(num);
        HX_FIELD(type);
        HX_FIELD(otherInfo);
        HX_FIELD(isOnlyShowIcon);
    }
};

}  // namespace hx
