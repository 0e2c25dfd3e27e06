// The part of the event record that reads a server reply: the rank settlement of an event.
#include "data/save/EventDataInfo.h"

#include "core/TimeUtil.h"
#include "net/ResEventTimeItem.h"

namespace hx {

void EventDataInfo::SetRankSettlementRewardData(const ResEventSettlementData& iSettlement) {
    RankSettlementRewards.EventId = iSettlement.event_id;
    RankSettlementRewards.StartTime =
        static_cast<int>(TimeUtil::ConvertSecondFromMilliSecond(iSettlement.start_time));
    RankSettlementRewards.MyRankNo = iSettlement.rank;
    if (iSettlement.rank_reward) {
        EventRankRewardItem band;
        band.MinRankNo = iSettlement.rank_reward->minRankNo;
        band.MaxRankNo = iSettlement.rank_reward->maxRankNo;
        for (const auto& r : iSettlement.rank_reward->rewards) {
            band.Rewards.push_back(EventRewardItem{r.id, r.num});
        }
        RankSettlementRewards.Reward = std::move(band);
    } else {
        RankSettlementRewards.Reward.reset();
    }
}

}  // namespace hx
