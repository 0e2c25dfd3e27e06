// The player record, stored under "PlayerDataInfo": identity, currencies, level and merge
// progress, spirit, house progress, timers and counters, icons and skins, purchases, gifts,
// achievements, museum collections and the timed-event records.
//
// Seven values are routed: in the event scene they belong to the running event's record;
// outside it to the current island's record when one exists, else to this record's own field
// (the value from before islands existed). While the record is being read from text, every
// routed member sets this record's own field, so reading changes no other record.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/ClassExtension.h"
#include "data/const/ConstValue.h"
#include "data/save/AdArchiveInfo.h"
#include "data/save/AvatarIconsDataInfo.h"
#include "data/save/CollectionItem.h"
#include "data/save/EventDataInfo.h"
#include "data/save/EventPurchaseInfo.h"
#include "data/save/FriendMoleGift.h"
#include "data/save/OfflinePending.h"
#include "data/save/WorkStage.h"
#include "engine/reflect/Reflect.h"

namespace hx {

struct ResEventTimeItem;
struct ResEventSettlementData;
struct IslandData;

class PlayerDataInfo : public ClassExtension {
  public:
    PlayerDataInfo();

    // Public fields.
    std::string _storageKey = "PlayerDataInfo";
    std::string _accumulateGoldV2 = "10";
    std::string _goldV2 = "10";
    float _goldBuffAchieveV2 = -1.0f;
    std::string DLPlatform;

    // Plain properties (no effects).
    bool NeedReloadData = true;
    std::string PlatformName = "guest";
    std::string Photo;
    bool BClaimInviteReward = false;
    bool IsAddMaxEnergy = false;
    bool IsEnergyFullConditionOk = false;
    bool SkipResaveGuideInfo = false;
    bool IsNewPlayer = false;
    int AvatarId = 1000;
    bool IsFarmWatered = false;
    std::vector<int> OwnedAvatarList;
    bool IsFirstAcquireGuest = true;
    int LastPlantTime = 0;
    WorkStage TaskStage = WorkStage::Idle;
    int SupervisorBuffTime = 0;
    int SpeedUpTime = 0;
    int SpeedUpCount = 0;
    bool RateShown = false;
    int FirstLoginUtcAdCount = 0;
    int LastLoginTime = 0;
    int KeepLoginDays = 0;
    bool NoMoreAds = false;
    std::vector<AdArchiveInfo> AdPointArchive;
    int TypeGuranteeCnt = 0;
    std::vector<int> TypeGuranteeList;
    std::vector<std::string> PurchaseRecord;
    // Store orders this game started and was not yet paid for (order id -> product id), and
    // the ids of the orders it has granted: a payment is granted once per order, across runs.
    std::map<std::string, std::string> PendingOrders;
    std::vector<std::string> GrantedOrderIds;
    // The game server's grant ids of login rewards granted and saved here that the server has
    // not yet been told of (the next login names them; until then the server hands them out
    // again and they are not granted twice).
    std::vector<std::string> LoginRewardGrants;
    std::map<int, int> RewardAdRecord;
    int RewardNoAdTime = 0;
    bool IsLoginedWithApple = false;
    int GoldenBoxInterval = ConstValue::AD_DEFAULT_WATCH_TIME;
    int DropBoxInterval = ConstValue::AIR_DEFAULT_ORG_TIME;
    int tipsCnt = 0;
    std::vector<int> MoleGiftItems;
    bool IsMoleUnlock = false;
    int MoleGiftTimes = -1;
    std::vector<FriendMoleGift> FriendMoleGifts;
    bool FbFirstLoginRewarded = false;
    std::map<std::string, EventDataInfo> EventDatas;
    std::map<int, EventPurchaseInfo> EventPurchaseInfos;
    int TotalTimeLength = 0;
    int TotalAdCount = 0;
    int TodayTimeLength = 0;
    std::map<int, CollectionItem> Collections;

    // Properties with effects.
    const std::string& UserName();
    void UserName(std::string v) { _userName = std::move(v); }
    const std::string& DeviceId();
    void DeviceId(std::string v) { _deviceId = std::move(v); }
    const std::string& PlatformUniformId();
    void PlatformUniformId(std::string v) { _platformUniformId = std::move(v); }
    int Gem() const { return _gem; }
    void Gem(int v);
    int UserLevel();
    void UserLevel(int v);
    const std::string& UserExp() const { return _userExp; }
    void UserExp(std::string v);
    int MaxItemId();
    void MaxItemId(int v);
    int MergeEnergy() const { return _mergeEnergy; }
    void MergeEnergy(int v);
    bool IsAnimalRest() const { return _isAnimalRest; }
    void IsAnimalRest(bool v);
    int PlayerMaxSpiritCount() const { return _playerMaxSpiritCount; }
    void PlayerMaxSpiritCount(int v);
    int PlayerSpiritCount() const { return _playerSpiritCount; }
    void PlayerSpiritCount(int v);
    const std::string& CurrentBrickResources();
    void CurrentBrickResources(std::string v);
    const std::string& CurrentSoilResources();
    void CurrentSoilResources(std::string v);
    const std::string& CurrentWaterResources();
    void CurrentWaterResources(std::string v);
    int OfflineTime();
    void OfflineTime(int v);
    // The offline gold not yet collected, routed like the offline stamp (the event record in
    // the event scene, else the current island's record); none without that record.
    OfflinePending* OfflineGoldPending();
    int MaxHouseId() const;
    void MaxHouseId(int v);
    // Whether reading the record from text set MaxHouseId (a record without it, or with a value
    // the setter refuses, leaves the default).
    bool MaxHouseIdRead() const { return _maxHouseIdRead; }
    int FirstLoginUtcTime();
    void FirstLoginUtcTime(int v) { _firstLoginUtcTime = v; }
    AvatarIconsDataInfo& AvatarIcons() { return _avatarIcons; }
    // Routed dictionaries; nothing in the event scene when the event record is missing.
    std::map<int, int>* AchieveDic();
    void AchieveDic(const std::map<int, int>& v);
    std::map<int, int>& AchieveRewards();
    void AchieveRewards(const std::map<int, int>& v);

    // Routed gold values.
    std::string GetGold();
    void SetGold(const std::string& v);
    std::string GetAccumulateGold();
    void SetAccumulateGold(const std::string& v);
    float GetGoldBuffAchieve();
    void SetGoldBuffAchieve(float v);

    const std::string& GetReserveInfoByWorkStage(WorkStage iStage);
    bool IsLoginedWithFB() const { return PlatformName == "facebook"; }
    void Logout() { PlatformName = "guest"; }
    static bool isPurchaseUser();
    const std::string& GetDLPlatform();
    void ClearAdPointInfo() { AdPointArchive.clear(); }

    // Timed-event records.
    std::vector<std::pair<std::string, EventDataInfo*>> GetValidEventDatas();
    bool IsEventDatExist(const std::string& iKey, EventDataInfo*& oRecord);
    EventDataInfo* GetEventDataByKey(const std::string& iKey);
    EventDataInfo* GetCurEventData();
    EventPurchaseInfo* GetCurEventPurchaseInfo();
    EventDataInfo* GetEventDataByRelatedId(int iRelatedId);
    // A listed event becomes (or refreshes) its record; an event whose times are out of order
    // or with a rank band whose lowest place is above its highest is skipped (an error line).
    void AddEventData(const ResEventTimeItem& iItem);
    void AddEventSettlementRewards(const ResEventSettlementData& iSettlement);
    // The server's event list: records past their reward deadline with nothing left to hand
    // out are dropped first, then every event, then every settlement.
    void AddEventLists(const std::vector<ResEventTimeItem>& iEvents,
                       const std::vector<ResEventSettlementData>& iSettlements);
    // Drops the records whose reward deadline has passed and whose rank reward is handed out
    // (or none is owed); the running event's record stays while its scene is shown.
    void PruneEventDatas();
    // The valid record of the event being entered; when there is none, a new one is made over
    // the usual schedule around its start (announced a day before, running five days, shown
    // one more). None when even that is not current.
    EventDataInfo* FindOrCreateEventData(int iEventId, int iStartTime, int iRelatedId);
    static void RefreshEventMergeItemsInfo(EventDataInfo& ioRecord);

    // Reading from text: routed members set the own fields; a quiet read also raises no events
    // and changes nothing outside this record.
    void BeginRead(bool iQuiet = false) {
        _reading = true;
        _quiet = iQuiet;
    }
    void EndRead() {
        _reading = false;
        _quiet = false;
    }

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(_storageKey);
        HX_FIELD(_accumulateGoldV2);
        HX_FIELD(_goldV2);
        HX_FIELD(_goldBuffAchieveV2);
        HX_FIELD(DLPlatform);
        v.Property(
            "UserName", [this] { return UserName(); },
            [this](std::string x) { UserName(std::move(x)); });
        HX_FIELD(NeedReloadData);
        v.Property(
            "DeviceId", [this] { return DeviceId(); },
            [this](std::string x) { DeviceId(std::move(x)); });
        v.Property(
            "PlatformUniformId", [this] { return PlatformUniformId(); },
            [this](std::string x) { PlatformUniformId(std::move(x)); });
        HX_FIELD(PlatformName);
        HX_FIELD(Photo);
        HX_FIELD(BClaimInviteReward);
        v.Property(
            "Gem", [this] { return Gem(); }, [this](int x) { Gem(x); });
        HX_FIELD(IsAddMaxEnergy);
        HX_FIELD(IsEnergyFullConditionOk);
        HX_FIELD(SkipResaveGuideInfo);
        HX_FIELD(IsNewPlayer);
        v.Property(
            "UserLevel", [this] { return UserLevel(); }, [this](int x) { UserLevel(x); });
        HX_FIELD(AvatarId);
        HX_FIELD(IsFarmWatered);
        HX_FIELD(OwnedAvatarList);
        v.Property(
            "UserExp", [this] { return UserExp(); },
            [this](std::string x) { UserExp(std::move(x)); });
        v.Property(
            "MaxItemId", [this] { return MaxItemId(); }, [this](int x) { MaxItemId(x); });
        HX_FIELD(IsFirstAcquireGuest);
        HX_FIELD(LastPlantTime);
        v.Property(
            "MergeEnergy", [this] { return MergeEnergy(); }, [this](int x) { MergeEnergy(x); });
        v.Property(
            "IsAnimalRest", [this] { return IsAnimalRest(); }, [this](bool x) { IsAnimalRest(x); });
        v.Property(
            "PlayerMaxSpiritCount", [this] { return PlayerMaxSpiritCount(); },
            [this](int x) { PlayerMaxSpiritCount(x); });
        v.Property(
            "PlayerSpiritCount", [this] { return PlayerSpiritCount(); },
            [this](int x) { PlayerSpiritCount(x); });
        v.Property(
            "CurrentBrickResources", [this] { return CurrentBrickResources(); },
            [this](std::string x) { CurrentBrickResources(std::move(x)); });
        HX_FIELD(TaskStage);
        v.Property(
            "CurrentSoilResources", [this] { return CurrentSoilResources(); },
            [this](std::string x) { CurrentSoilResources(std::move(x)); });
        v.Property(
            "CurrentWaterResources", [this] { return CurrentWaterResources(); },
            [this](std::string x) { CurrentWaterResources(std::move(x)); });
        HX_FIELD(SupervisorBuffTime);
        v.Property(
            "OfflineTime", [this] { return OfflineTime(); }, [this](int x) { OfflineTime(x); });
        HX_FIELD(SpeedUpTime);
        HX_FIELD(SpeedUpCount);
        v.Property(
            "MaxHouseId", [this] { return MaxHouseId(); }, [this](int x) { MaxHouseId(x); });
        HX_FIELD(RateShown);
        v.Property(
            "FirstLoginUtcTime", [this] { return FirstLoginUtcTime(); },
            [this](int x) { FirstLoginUtcTime(x); });
        HX_FIELD(FirstLoginUtcAdCount);
        HX_FIELD(LastLoginTime);
        HX_FIELD(KeepLoginDays);
        HX_FIELD(NoMoreAds);
        v.Property(
            "AvatarIcons", [this]() -> AvatarIconsDataInfo& { return _avatarIcons; }, nullptr);
        HX_FIELD(AdPointArchive);
        HX_FIELD(TypeGuranteeCnt);
        HX_FIELD(TypeGuranteeList);
        HX_FIELD(PurchaseRecord);
        HX_FIELD(RewardAdRecord);
        HX_FIELD(RewardNoAdTime);
        HX_FIELD(IsLoginedWithApple);
        HX_FIELD(GoldenBoxInterval);
        HX_FIELD(DropBoxInterval);
        HX_FIELD(tipsCnt);
        HX_FIELD(MoleGiftItems);
        HX_FIELD(IsMoleUnlock);
        HX_FIELD(MoleGiftTimes);
        HX_FIELD(FriendMoleGifts);
        v.Property(
            "AchieveDic", [this]() -> std::map<int, int>& { return AchieveDicForText(); }, nullptr);
        HX_FIELD(FbFirstLoginRewarded);
        HX_FIELD(EventDatas);
        HX_FIELD(EventPurchaseInfos);
        HX_FIELD(TotalTimeLength);
        v.Property(
            "AchieveRewards", [this]() -> std::map<int, int>& { return AchieveRewardsForText(); },
            nullptr);
        HX_FIELD(TotalAdCount);
        HX_FIELD(TodayTimeLength);
        HX_FIELD(Collections);
        HX_FIELD(PendingOrders);
        HX_FIELD(GrantedOrderIds);
        HX_FIELD(LoginRewardGrants);
    }

  private:
    // The event record in use while the event scene runs (nothing when missing), and the
    // current island's record outside it.
    static bool InEventScene();
    EventDataInfo* RoutedEvent();
    static IslandData* RoutedIsland();
    void Raise(std::string_view iEvent) const;
    void FillEmptyReserves();
    std::map<int, int>& AchieveDicForText();
    std::map<int, int>& AchieveRewardsForText();

    std::string _userName;
    std::string _deviceId;
    std::string _platformUniformId;
    int _gem = 0;
    int _userLevel = 1;
    std::string _userExp = "0";
    int _maxItemId = ConstValue::NORMAL_BUG_ID;
    int _mergeEnergy = 0;
    bool _isAnimalRest = false;
    int _playerMaxSpiritCount = ConstValue::INITAL_PLAYER_TIMES;
    int _playerSpiritCount = ConstValue::INITAL_PLAYER_TIMES;
    std::string _currentBrickResources;
    std::string _currentSoilResources;
    std::string _currentWaterResources;
    int _offlineTime = 0;
    int _maxHouseId = 1001;
    int _firstLoginUtcTime = 0;
    AvatarIconsDataInfo _avatarIcons;
    std::map<int, int> _achieveDic;
    std::map<int, int> _achieveRewards;
    bool _reading = false;
    bool _quiet = false;
    bool _maxHouseIdRead = false;
};

}  // namespace hx
