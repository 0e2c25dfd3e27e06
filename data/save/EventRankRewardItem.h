// A rank band of a timed event and its rewards; MaxRankNo -1 marks the open-ended last band.
#pragma once

#include <vector>

#include "data/save/EventRewardItem.h"
#include "engine/reflect/Reflect.h"

namespace hx {

struct EventRankRewardItem {
    int MinRankNo = 0;
    int MaxRankNo = 0;
    std::vector<EventRewardItem> Rewards;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(MinRankNo);
        HX_FIELD(MaxRankNo);
        HX_FIELD(Rewards);
    }
};

}  // namespace hx
