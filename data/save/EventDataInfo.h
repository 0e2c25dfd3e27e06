// The saved record of one timed event instance, kept in the player record under its key
// "{eventId}_{startSeconds}": its own gold, merge board, shop, achievements, missions,
// rankings and settlement. Members are listed in their saved order.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/JsonDataBase.h"
#include "data/const/ConstValue.h"
#include "data/save/EventMissionRewardItem.h"
#include "data/save/EventRankItem.h"
#include "data/save/EventRankRewardItem.h"
#include "data/save/EventRankSettlementRewardItem.h"
#include "data/save/EventSettingsInfo.h"
#include "data/save/HouseInfo.h"
#include "data/save/OfflinePending.h"
#include "data/save/ResourceStationPoint.h"
#include "data/save/ResourceStationType.h"
#include "data/save/ShopInfo.h"
#include "data/save/SpecialGuestInfo.h"
#include "data/save/WarPlatformInfo.h"
#include "engine/reflect/Reflect.h"

namespace hx {

struct ResEventSettlementData;

class EventDataInfo : public JsonDataBaseT<EventDataInfo> {
  public:
    std::optional<std::string> Title;
    int ID = -1;
    std::optional<std::string> Key;
    int RelatedId = -1;
    int OfflineTime = 0;
    OfflinePending OfflineGoldPending;
    float GoldBuffAchieve = 1.0f;
    int NoticeBeginTime = -1;
    int BeginTime = -1;
    bool IsBeginNoticed = false;
    bool IsEndNoticed = false;
    int EndTime = -1;
    int RewardDeadLine = -1;
    hx::ShopInfo ShopInfo;
    std::string AccumulateGold = "10";
    std::string Gold = "13";
    int MaxItemId = ConstValue::NORMAL_BUG_ID;
    WarPlatformInfo MergeItemsInfo;
    SpecialGuestInfo SpecialWorkersInfo;
    std::vector<EventRankItem> RankList;
    std::map<int, bool> EventQuest;
    std::vector<EventMissionRewardItem> MissionRewards;
    EventSettingsInfo Settings;
    std::vector<EventRankRewardItem> RankRewards;
    bool RankRewarded = false;
    EventRankSettlementRewardItem RankSettlementRewards;
    float DropBoxCD = 0.0f;
    int DropBoxCount = 1;
    std::map<int, int> AchieveDic;
    int TodayEventTimeLength = 0;
    int TotalEventTimeLength = 0;
    std::map<int, int> AchieveRewards;

    // The event house's record; created with house id 1110 on first use.
    hx::HouseInfo& GetHouseInfo();
    // The resource-station points recorded per floor and type; created empty on first use.
    std::vector<ResourceStationPoint>& UnlockResourcePoints();
    bool IsFloorResourcePointsInfoExist(int iFloorNo, ResourceStationType iType);
    // Records a floor's points of one type unless that floor and type are recorded already
    // (then a warning); none is ignored.
    void AddFloorResourcePoints(const ResourceStationPoint* iFloorInfo);

    static std::string GenerateEventKey(int iEventId, int iStartTime);
    bool IsNoticeBegin() const;
    bool IsBegin() const;
    bool IsEnd() const;
    bool IsRewardTimeOver() const;
    bool IsValid() const;
    // Fills the event shop with one unit per worker row (units already there are kept).
    void ResetShopInfo();
    // Stores a server rank settlement.
    void SetRankSettlementRewardData(const ResEventSettlementData& iSettlement);

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(Title);
        HX_FIELD(ID);
        HX_FIELD(Key);
        HX_FIELD(RelatedId);
        HX_FIELD(OfflineTime);
        HX_FIELD(OfflineGoldPending);
        HX_FIELD(GoldBuffAchieve);
        HX_FIELD(NoticeBeginTime);
        HX_FIELD(BeginTime);
        HX_FIELD(IsBeginNoticed);
        HX_FIELD(IsEndNoticed);
        HX_FIELD(EndTime);
        HX_FIELD(RewardDeadLine);
        HX_FIELD(ShopInfo);
        HX_FIELD(AccumulateGold);
        HX_FIELD(Gold);
        HX_FIELD(MaxItemId);
        HX_FIELD(MergeItemsInfo);
        HX_FIELD(SpecialWorkersInfo);
        v.Property(
            "UnlockResourcePoints",
            [this]() -> std::vector<ResourceStationPoint>& { return UnlockResourcePoints(); },
            nullptr);
        HX_FIELD(RankList);
        HX_FIELD(EventQuest);
        HX_FIELD(MissionRewards);
        HX_FIELD(Settings);
        HX_FIELD(RankRewards);
        HX_FIELD(RankRewarded);
        HX_FIELD(RankSettlementRewards);
        HX_FIELD(DropBoxCD);
        HX_FIELD(DropBoxCount);
        HX_FIELD(AchieveDic);
        v.Property(
            "HouseInfo", [this]() -> hx::HouseInfo& { return GetHouseInfo(); }, nullptr);
        HX_FIELD(TodayEventTimeLength);
        HX_FIELD(TotalEventTimeLength);
        HX_FIELD(AchieveRewards);
    }

  private:
    std::optional<hx::HouseInfo> _houseInfo;
    std::optional<std::vector<ResourceStationPoint>> _unlockResourcePoints;
};

}  // namespace hx
