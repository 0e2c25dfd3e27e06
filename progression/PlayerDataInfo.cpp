// The player record's operations over the timed events: a listed event becomes (or
// refreshes) its event record, a rank settlement lands on the record it belongs to, records
// done with are dropped, and entering an event finds or makes its record.
#include "data/save/PlayerDataInfo.h"

#include <algorithm>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/TimeUtil.h"
#include "data/save/EventDataInfo.h"
#include "net/ResEventTimeItem.h"
#include "world/BuildingManager.h"

namespace hx {

namespace {

// Event items carry milliseconds while the records hold int seconds, so the converted value must
// fit an int.
int Seconds(std::int64_t iMilliseconds) {
    return static_cast<int>(TimeUtil::ConvertSecondFromMilliSecond(iMilliseconds));
}

// The usual schedule of an event around its start, for a record made on entering.
constexpr int kNoticeSeconds = 24 * 3600;
constexpr int kRunSeconds = 5 * 24 * 3600;
constexpr int kShownSeconds = 24 * 3600;

}  // namespace

// Inserts or refreshes the record keyed by event id and start second. All checks run before any
// map is touched, so a rejected item leaves an existing record as it was. The same id with another
// start second gets a record of its own.
void PlayerDataInfo::AddEventData(const ResEventTimeItem& iItem) {
    // Equal neighbours pass, so an event may be shown from the very moment it starts.
    if (!(iItem.show_start_time <= iItem.start_time && iItem.start_time <= iItem.end_time &&
          iItem.end_time <= iItem.show_end_time)) {
        E("AddEventData():活动时间顺序错误,已跳过!(EventID:{0} show_start_time:{1} "
          "start_time:{2} end_time:{3} show_end_time:{4})",
          iItem.event_id, iItem.show_start_time, iItem.start_time, iItem.end_time,
          iItem.show_end_time);
        return;
    }
    for (const auto& band : iItem.rank_reward) {
        // A maxRankNo of -1 is exempt from the order check: 10 to -1 passes, while 10 to 5 rejects
        // the whole item, not just that band.
        if (band.maxRankNo != -1 && band.minRankNo > band.maxRankNo) {
            E("AddEventData():排名奖励区间错误,已跳过!(EventID:{0} minRankNo:{1} maxRankNo:{2})",
              iItem.event_id, band.minRankNo, band.maxRankNo);
            return;
        }
    }
    // The key uses the converted seconds, as AddEventSettlementRewards does; both must convert
    // alike or a settlement would miss its record.
    const int start = Seconds(iItem.start_time);
    const std::string key = EventDataInfo::GenerateEventKey(iItem.event_id, start);
    EventDataInfo* record = nullptr;
    if (!IsEventDatExist(key, record)) {
        EventDataInfo fresh;
        fresh.Key = key;
        fresh.ID = iItem.event_id;
        EventDatas[key] = std::move(fresh);
        // Points at the element in the map, because the local was moved from and the writes below
        // must land in the save.
        record = &EventDatas[key];
    }
    // Every arrival makes sure the pack's purchase record of the related id exists (an older
    // save may hold the event without it); a bought one is kept.
    if (!EventPurchaseInfos.contains(iItem.related_id)) {
        EventPurchaseInfos.emplace(iItem.related_id, EventPurchaseInfo{});
    }
    record->RelatedId = iItem.related_id;
    record->Title = iItem.event_title;
    record->NoticeBeginTime = Seconds(iItem.show_start_time);
    record->BeginTime = start;
    record->EndTime = Seconds(iItem.end_time);
    record->RewardDeadLine = Seconds(iItem.show_end_time);

    // The list is emptied first so that a repeated arrival replaces the rewards instead of
    // doubling them. An item without a reward block therefore leaves it empty.
    record->MissionRewards.clear();
    if (iItem.reward) {
        for (const auto& m : iItem.reward->mission_rewards) {
            record->MissionRewards.push_back(
                EventMissionRewardItem{m.Condition, m.ID, m.RwdID, m.RwdType, m.RwdNum, m.Discrip});
        }
        // Unlike the reward lists, the ratios are not reset: without settings in the item the
        // record keeps its earlier values.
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

// Never creates a record: a settlement whose event id and start second match none is logged and
// dropped.
void PlayerDataInfo::AddEventSettlementRewards(const ResEventSettlementData& iSettlement) {
    const std::string key =
        EventDataInfo::GenerateEventKey(iSettlement.event_id, Seconds(iSettlement.start_time));
    EventDataInfo* record = nullptr;
    if (IsEventDatExist(key, record)) {
        record->SetRankSettlementRewardData(iSettlement);
        return;
    }
    E("AddEventSettlementRewards():没有该活动副本的数据!!(EventKey:{0})", key);
}

// The order matters. Pruning comes first, then the events, because a settlement may belong to a
// record that this same call adds. The trigger comes last and once, so listeners see the finished
// lists.
void PlayerDataInfo::AddEventLists(const std::vector<ResEventTimeItem>& iEvents,
                                   const std::vector<ResEventSettlementData>& iSettlements) {
    PruneEventDatas();
    for (const ResEventTimeItem& item : iEvents) {
        AddEventData(item);
    }
    for (const ResEventSettlementData& settlement : iSettlements) {
        AddEventSettlementRewards(settlement);
    }
    EventListenerManager::Instance().Trigger(ListenerType::OnEventListRefreshed);
}

void PlayerDataInfo::PruneEventDatas() {
    const auto now = TimeUtil::GetTimeStamp(true);
    const BuildingManager& building = BuildingManager::Instance();
    std::erase_if(EventDatas, [&](const auto& entry) {
        const EventDataInfo& record = entry.second;
        // The record of the event scene the player is in stays however old it is, since
        // CurEventKey still refers to it.
        if (building.isEventScene && entry.first == building.CurEventKey) {
            return false;
        }
        // A record goes only when all four conditions hold. With a deadline of 1000 it can go at
        // 1000 but not at 999; a negative deadline keeps it for good, and so does an unpaid rank
        // reward.
        return record.RewardDeadLine >= 0 && now >= record.RewardDeadLine && record.IsEnd() &&
               !record.HasUnpaidRankReward();
    });
}

// Takes the start time in seconds, not milliseconds. An existing record is returned unchanged,
// with iRelatedId ignored and no validity check. The result points into EventDatas, or is null
// when a new record would not be valid, so callers must test it.
EventDataInfo* PlayerDataInfo::FindOrCreateEventData(int iEventId, int iStartTime, int iRelatedId) {
    const std::string key = EventDataInfo::GenerateEventKey(iEventId, iStartTime);
    EventDataInfo* record = nullptr;
    if (IsEventDatExist(key, record)) {
        return record;
    }
    EventDataInfo fresh;
    fresh.Key = key;
    fresh.ID = iEventId;
    fresh.RelatedId = iRelatedId;
    // A start of 1,000,000 gives notice at 913,600, end at 1,432,000 and deadline at 1,518,400.
    // These are provisional: AddEventData overwrites them when an item with the same id and start
    // second arrives.
    fresh.NoticeBeginTime = std::max(0, iStartTime - kNoticeSeconds);
    fresh.BeginTime = iStartTime;
    fresh.EndTime = iStartTime + kRunSeconds;
    fresh.RewardDeadLine = fresh.EndTime + kShownSeconds;
    // Tested before the insert, so a refused event leaves neither an event record nor a purchase
    // record behind.
    if (!fresh.IsValid()) {
        E("FindOrCreateEventData():活动不在有效期内!(EventKey:{0})", key);
        return nullptr;
    }
    W("FindOrCreateEventData():活动副本数据不存在,已新建!(EventKey:{0})", key);
    EventDatas[key] = std::move(fresh);
    record = &EventDatas[key];
    if (!EventPurchaseInfos.contains(iRelatedId)) {
        EventPurchaseInfos.emplace(iRelatedId, EventPurchaseInfo{});
    }
    RefreshEventMergeItemsInfo(*record);
    return record;
}

}  // namespace hx
