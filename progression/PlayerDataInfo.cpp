// The player record's operations that read the server's event replies: a listed event becomes
// (or refreshes) its event record, a rank settlement lands on the record it belongs to.
#include "data/save/PlayerDataInfo.h"

#include "core/TimeUtil.h"
#include "data/save/EventDataInfo.h"
#include "net/ResEventTimeItem.h"

namespace hx {

void PlayerDataInfo::AddEventData(const ResEventTimeItem& iItem) {
    auto seconds = [](std::int64_t ms) {
        return static_cast<int>(TimeUtil::ConvertSecondFromMilliSecond(ms));
    };
    const int start = seconds(iItem.start_time);
    const std::string key = EventDataInfo::GenerateEventKey(iItem.event_id, start);
    EventDataInfo* record = nullptr;
    if (!IsEventDatExist(key, record)) {
        EventDataInfo fresh;
        fresh.Key = key;
        fresh.ID = iItem.event_id;
        EventDatas[key] = std::move(fresh);
        record = &EventDatas[key];
        if (!EventPurchaseInfos.contains(iItem.related_id)) {
            EventPurchaseInfos.emplace(iItem.related_id, EventPurchaseInfo{});
        }
    }
    record->RelatedId = iItem.related_id;
    record->Title = iItem.event_title;
    record->NoticeBeginTime = seconds(iItem.show_start_time);
    record->BeginTime = start;
    record->EndTime = seconds(iItem.end_time);
    record->RewardDeadLine = seconds(iItem.show_end_time);

    record->MissionRewards.clear();
    if (iItem.reward) {
        for (const auto& m : iItem.reward->mission_rewards) {
            record->MissionRewards.push_back(
                EventMissionRewardItem{m.Condition, m.ID, m.RwdID, m.RwdType, m.RwdNum, m.Discrip});
        }
        if (iItem.reward->settings) {
            record->Settings.BuyRatio = iItem.reward->settings->buy_ratio;
            record->Settings.BuildRatio = iItem.reward->settings->build_ratio;
        }
    }
    record->RankRewards.clear();
    for (const auto& band : iItem.rank_reward) {
        EventRankRewardItem item;
        item.MinRankNo = band.minRankNo;
        item.MaxRankNo = band.maxRankNo;
        for (const auto& r : band.rewards) {
            item.Rewards.push_back(EventRewardItem{r.id, r.num});
        }
        record->RankRewards.push_back(std::move(item));
    }
    RefreshEventMergeItemsInfo(*record);
}

void PlayerDataInfo::AddEventSettlementRewards(const ResEventSettlementData& iSettlement) {
    const std::string key = EventDataInfo::GenerateEventKey(
        iSettlement.event_id,
        static_cast<int>(TimeUtil::ConvertSecondFromMilliSecond(iSettlement.start_time)));
    EventDataInfo* record = nullptr;
    if (IsEventDatExist(key, record)) {
        record->SetRankSettlementRewardData(iSettlement);
        return;
    }
    E("AddEventSettlementRewards():没有该活动副本的数据!!(EventKey:{0})", key);
}

}  // namespace hx
