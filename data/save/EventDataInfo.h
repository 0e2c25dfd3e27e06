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
struct ResEventRankItem;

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
    // Stores the server's settlement of this event and hands out its reward band once.
    void SetRankSettlementRewardData(const ResEventSettlementData& iSettlement);
    // Hands out the settled band's rewards: at most once, and only when the band has rewards
    // (an empty band opens nothing and leaves RankRewarded false).
    void SendRankReward();
    // True while a settled band with rewards has not been handed out.
    bool HasUnpaidRankReward() const;

    // The floor reached in the event of that key: the event house's build index / 10; 0 when
    // no valid record has that key.
    static int GetEventFloorByKey(const std::string& iEventKey);
    // The floor reached in the running event.
    static int GetCurEventFloor();

    // Ranking rows. Rank numbers count from 0; -1 is no rank. Rows are matched by user id.
    static constexpr int kRankRowCount = 100;
    // The first row with that user id (valid until RankList changes); false for an empty id.
    bool IsRankItemExist(const std::string& iUserId, EventRankItem*& oRankItem);
    // The row of the player's server user id.
    bool IsSelfRankDataExist(EventRankItem*& oSelfData);
    // Adds or updates a row of the global (friends) ranking from a server row; a row without
    // user id is not stored (an error line). Gold that is not a whole number counts as 0.
    void AddGlobalRankItem(const ResEventRankItem& iRankItem, bool iIsSelf, int iRankNo,
                           bool iIsFake);
    void AddFriendRankItem(const ResEventRankItem& iRankItem, bool iIsSelf, int iRankNo,
                           bool iIsFake);
    // The player's own position on one side: no rank (-1, or any negative) and positions out
    // of the top 100 add the own row when there is none; a top-100 position only renumbers an
    // own row of that side.
    void AddSelfRankData(int iRankNo, bool iIsGlobalRank);
    // The ranking to show, top 100 in rank order; the fill-in rows while the server sent no
    // rows for it. oSelfRank is the first own row of the whole list, if any.
    std::vector<EventRankItem> GetGlobalRank(std::optional<EventRankItem>& oSelfRank);
    std::vector<EventRankItem> GetFriendsRank(std::optional<EventRankItem>& oSelfRank);
    std::optional<EventRankItem> GetSelfRankData(bool iIsGlobalRank);
    // The own row's global number when 0 or more (a fill-in row has no place), else the
    // settled place (1-based from the server) minus 1, else -1.
    int GetSelfRankNo();
    // The own row's friends number; -1 without one.
    int GetSelfFriendRankNo();
    // The real friend rows in friends order.
    std::vector<EventRankItem> GetFbFriendsList() const;
    // Orders the rows by gold, highest first (equal gold keeps its order) and numbers them 0,
    // 1, 2, ... on the chosen side.
    static std::vector<EventRankItem> AutoSortRankList(std::vector<EventRankItem> iList,
                                                       bool iIsGlobalRank);
    // The built-in fill-in rows: seven global rows and three friends rows, each side with the
    // own row (iAutoReSort has no effect).
    void AddGlobalFakeRankData();
    void AddFriendFakeRankData();
    void AddFakeSelfRankData(int iRankNo, bool iIsGlobalRank, bool iAutoReSort);
    // Removes the fill-in rows of one side (true: global).
    void ClearFakeRankData(bool iIsGlobalRank);
    // Takes the real rows other than the own one out of that ranking; a row that still belongs
    // to the other ranking stays there.
    void ClearGlobalRankData();
    void ClearFriendRankData();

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
    void AddRankItem(const ResEventRankItem& iRankItem, bool iIsSelf, int iRankNo, bool iIsFake,
                     bool iIsGlobalRank);
    std::vector<EventRankItem> GetRank(std::optional<EventRankItem>& oSelfRank, bool iIsGlobalRank);
    void ClearRealRankData(bool iIsGlobalRank);

    std::optional<hx::HouseInfo> _houseInfo;
    std::optional<std::vector<ResourceStationPoint>> _unlockResourcePoints;
};

}  // namespace hx
