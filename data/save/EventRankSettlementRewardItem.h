// The server's settlement of a timed event's ranking.
#pragma once

#include <optional>

#include "data/save/EventRankRewardItem.h"
#include "engine/reflect/Reflect.h"

namespace hx {

struct EventRankSettlementRewardItem {
    int EventId = 0;
    int StartTime = 0;
    int MyRankNo = 0;
    std::optional<EventRankRewardItem> Reward;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(EventId);
        HX_FIELD(StartTime);
        HX_FIELD(MyRankNo);
        HX_FIELD(Reward);
    }
};

}  // namespace hx
