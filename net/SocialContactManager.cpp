#include "net/SocialContactManager.h"

#include <algorithm>

#include "core/NumberUtil.h"
#include "data/config/EntityData_CropsCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HarvestPointsInfo.h"
#include "data/save/HouseInfo.h"
#include "data/save/PlayerDataInfo.h"
#include "economy/EarningController.h"
#include "net/ServerUtil.h"
#include "spots/Crop.h"
#include "world/BuildingManager.h"
#include "world/HouseController.h"

namespace hx {

namespace {

const SnsOperatedRecord* RecordAt(const std::vector<SnsOperatedRecord>& iRecords, int iIndex) {
    if (iIndex < 0 || static_cast<std::size_t>(iIndex) >= iRecords.size()) {
        return nullptr;
    }
    return &iRecords[static_cast<std::size_t>(iIndex)];
}

// The shared records of the points, at their indexes: each point's guest, entity and start
// time written over the record's; the friends' counts are kept.
std::vector<SnsOperatedRecord> SharedRecords(const std::vector<HarvestPointUnit>& iPoints,
                                             std::vector<SnsOperatedRecord> iRecords) {
    std::vector<bool> written(iRecords.size(), false);
    for (const HarvestPointUnit& point : iPoints) {
        if (point.Index < 0 || point.Index > 4096) {
            continue;  // no shared list grows to a bad index
        }
        const auto at = static_cast<std::size_t>(point.Index);
        if (iRecords.size() <= at) {
            iRecords.resize(at + 1);
            written.resize(at + 1, false);
        }
        if (written[at]) {
            continue;  // the first point of an index holds it
        }
        written[at] = true;
        SnsOperatedRecord& record = iRecords[at];
        record.specialWorkerId = point.WorkerId;
        record.entityId = point.EntityId;
        record.startWorkingTime = point.BeginTime;
    }
    for (std::size_t i = 0; i < iRecords.size(); ++i) {
        iRecords[i].index = static_cast<int>(i);
    }
    return iRecords;
}

}  // namespace

std::unique_ptr<SocialContactManager> SocialContactManager::instance_;

SocialContactManager& SocialContactManager::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<SocialContactManager>();
    }
    return *instance_;
}

void SocialContactManager::ResetInstance() {
    instance_.reset();
}

int SocialContactManager::GetFbFriendCount() const {
    GameData* data = GameDataManager::Instance().FindGameData();
    if (BuildingManager::Instance().isEventScene && data != nullptr) {
        if (const EventDataInfo* event = data->playerInfo.GetCurEventData()) {
            return static_cast<int>(std::count_if(
                event->RankList.begin(), event->RankList.end(),
                [](const EventRankItem& iRow) { return iRow.IsFriend && !iRow.IsFake; }));
        }
    }
    return static_cast<int>(_fbFriends.size());
}

void SocialContactManager::AddFbFriends(const ResFbFriends& iReply) {
    for (const ResFbFriend& friendRow : iReply.data) {
        const bool known =
            std::any_of(_fbFriends.begin(), _fbFriends.end(),
                        [&](const ResFbFriend& iKept) { return iKept.id == friendRow.id; });
        if (!known && !friendRow.id.empty()) {
            _fbFriends.push_back(friendRow);
        }
    }
}

FriendSnsData& SocialContactManager::AddSelf() {
    if (!_self) {
        _self.emplace();
    }
    return *_self;
}

void SocialContactManager::SaveServerTimeBySelfLoginData(const ResUserLoginData& iReply,
                                                         bool iSave) {
    (void)iSave;  // the social data has no saved form yet
    const std::int64_t value = iReply.data.server_time;
    // The server sends Unix seconds; a value in milliseconds is taken as such.
    _serverTime = value > 100000000000LL ? value / 1000 : value;
}

int SocialContactManager::GetSelfFarmStolenCount(int iHouseId, int iIndex) const {
    if (!_self || _self->HouseId != iHouseId) {
        return 0;
    }
    const SnsOperatedRecord* record = RecordAt(_self->FarmStolenRecords, iIndex);
    return record != nullptr ? std::max(0, record->haveStolenCount) : 0;
}

int SocialContactManager::GetSelfFishStolenCount(int iHouseId, int iIndex) const {
    if (!_self || _self->HouseId != iHouseId) {
        return 0;
    }
    const SnsOperatedRecord* record = RecordAt(_self->FishStolenRecords, iIndex);
    return record != nullptr ? std::max(0, record->haveStolenCount) : 0;
}

int SocialContactManager::GetSelfFarmWateredCount(int iHouseId) const {
    if (!_self || _self->HouseId != iHouseId || _self->FarmStolenRecords.empty()) {
        return 0;
    }
    return std::max(0, _self->FarmStolenRecords.front().haveWateringCount);
}

void SocialContactManager::ClearSelfFarmCount(int iHouseId, SnsOptType iType, bool iUpload) {
    if (_self && _self->HouseId == iHouseId && !_self->FarmStolenRecords.empty()) {
        if (iType == SnsOptType::Steal) {
            _self->FarmStolenRecords.front().haveStolenCount = 0;
        } else if (iType == SnsOptType::Watering) {
            for (SnsOperatedRecord& record : _self->FarmStolenRecords) {
                record.haveWateringCount = 0;
            }
        }
    }
    if (iUpload && !BuildingManager::Instance().isEventScene) {
        UploadSelfSnsData();
    }
}

void SocialContactManager::ClearSelfStolenCount(int iHouseId, HarvestType iKind, int iIndex) {
    if (!_self || _self->HouseId != iHouseId || iIndex < 0) {
        return;
    }
    auto& records =
        iKind == HarvestType::Farm ? _self->FarmStolenRecords : _self->FishStolenRecords;
    if (iKind != HarvestType::Farm && iKind != HarvestType::Fish) {
        return;
    }
    if (static_cast<std::size_t>(iIndex) < records.size()) {
        records[static_cast<std::size_t>(iIndex)].haveStolenCount = 0;
    }
}

void SocialContactManager::UploadSelfSnsData() {
    GameData* data = &GameDataManager::Instance().GetGameData();
    const int houseId = data->playerInfo.MaxHouseId();
    HouseInfo* house = HouseController::GetHouseInfo(houseId, false);
    if (house == nullptr) {
        W("UploadSelfSnsData():房子存档数据不存在(ID:{0})", houseId);
        return;
    }
    FriendSnsData& self = AddSelf();
    if (self.HouseId != houseId) {
        self.FarmStolenRecords.clear();  // the counts were of another house
        self.FishStolenRecords.clear();
    }
    self.HouseId = houseId;
    self.UserLevel = data->playerInfo.UserLevel();
    self.Gold = data->playerInfo.GetGold();
    HarvestPointsInfo& points = house->GetHarvestPointsInfo();
    self.FarmStolenRecords = SharedRecords(points.FarmPoints, self.FarmStolenRecords);
    self.FishStolenRecords = SharedRecords(points.FishPoints, self.FishStolenRecords);
    if (!ServerUtil::HasLoginToken()) {
        return;  // shared once the game server knows the player
    }
    ReqUserShareData share;
    share.resource_data.houseId = houseId;
    share.resource_data.user_id = self.UserId;
    share.resource_data.gold = self.Gold;
    share.resource_data.user_level = self.UserLevel;
    share.resource_data.farmServerDataList = self.FarmStolenRecords;
    share.resource_data.fishServerDataList = self.FishStolenRecords;
    ServerUtil::ShareSnsDataToServer(share);
}

// ---------------------------------------------------------------------------------------------
// Friends' fish points

namespace {

// The UTC day of the economy's clock: steals are counted per day.
std::int64_t StealDay() {
    return EarningController::Instance().Now() / 86400;
}

}  // namespace

void SocialContactManager::AddFriend(FriendSnsData iFriend) {
    for (FriendSnsData& known : _friends) {
        if (known.PlatformUid == iFriend.PlatformUid) {
            known = std::move(iFriend);
            return;
        }
    }
    _friends.push_back(std::move(iFriend));
}

const FriendSnsData* SocialContactManager::GetFriendSnsDataByPlatformUid(
    const std::string& iPlatformUid) const {
    if (iPlatformUid.empty()) {
        return nullptr;
    }
    for (const FriendSnsData& known : _friends) {
        if (known.PlatformUid == iPlatformUid) {
            return &known;
        }
    }
    return nullptr;
}

bool SocialContactManager::IsFakeFriend(const std::string& iPlatformUid) const {
    (void)iPlatformUid;  // this platform has no bot friends yet
    return false;
}

bool SocialContactManager::HadStolenFish(const std::string& iPlatformUid, int iHouseId,
                                         int iIndex) const {
    return _stealDay == StealDay() &&
           _fishSteals.count(std::make_tuple(iPlatformUid, iHouseId, iIndex)) > 0;
}

bool SocialContactManager::StealFish(int iHouseId, int iGuestId, int iIndex,
                                     const std::string& iPlatformUid, StealGainType iGainType,
                                     const std::string& iAmount) {
    if (GetFriendSnsDataByPlatformUid(iPlatformUid) == nullptr) {
        E("StealFish():好友数据不存在!!(PlatformUid:{0})", iPlatformUid);
        return false;
    }
    // Only a real gain is a steal.
    if (!NumberUtil::IsDecimal(iAmount) || NumberUtil::CompareDecimal(iAmount, "0") <= 0) {
        return false;
    }
    if (_stealDay != StealDay()) {
        _fishSteals.clear();
        _stealDay = StealDay();
    }
    _fishSteals.insert(std::make_tuple(iPlatformUid, iHouseId, iIndex));
    if (IsFakeFriend(iPlatformUid) || !ServerUtil::HasLoginToken()) {
        return true;
    }
    ReqStealItemData item;
    item.name = std::string("fish");
    item.index = iIndex;
    item.material = std::to_string(static_cast<int>(iGainType));
    item.num = iAmount;
    item.houseId = iHouseId;
    item.work_id = iGuestId;
    ServerUtil::SocialInteract_Steal(iPlatformUid, {item});
    return true;
}

bool SocialContactManager::CanFriendRealStealPoint(const std::string& iPlatformUid, int iHouseId,
                                                   int iIndex, const SnsOperatedRecord* iRecord,
                                                   HarvestType iKind, int& oStatus) const {
    oStatus = 1;
    if (iRecord == nullptr || iRecord->specialWorkerId <= 0) {
        return false;
    }
    const FriendSnsData* friendData = GetFriendSnsDataByPlatformUid(iPlatformUid);
    if (friendData == nullptr) {
        oStatus = 2;
        return false;
    }
    if (iKind == HarvestType::Fish && HadStolenFish(iPlatformUid, iHouseId, iIndex)) {
        oStatus = 4;
        return false;
    }
    const auto guest =
        EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iRecord->specialWorkerId);
    const int produceType = iKind == HarvestType::Fish ? 1 : 2;
    const auto row = guest != nullptr
                         ? EntityData_CropsCfgMgr::Instance().GetDataByIDAndProduceType(
                               guest->RelevantID, produceType)
                         : nullptr;
    if (row == nullptr) {
        oStatus = 3;
        return false;
    }
    const std::int64_t now = EarningController::Instance().Now();
    std::int64_t elapsed = 0;
    const int waterings = iKind == HarvestType::Farm ? std::max(0, iRecord->haveWateringCount) : 0;
    // A start time ahead of the clock is not ripe.
    const GrowthStage stage = Crop::GetCropGrowthStage(
        row.get(), iRecord->startWorkingTime, waterings,
        std::max(now, static_cast<std::int64_t>(iRecord->startWorkingTime)), elapsed);
    const bool ripe =
        iKind == HarvestType::Fish ? stage >= GrowthStage::Maturity : stage > GrowthStage::Growth;
    oStatus = ripe ? 0 : 3;
    return ripe;
}

void SocialContactManager::RefreshAllFriendServerData(
    std::function<void(const engine::json::Document&)> iDone) {
    // This platform has no platform friends (the friend list answers with nothing): with no
    // friend there is nothing to pull and the handler is not called.
    (void)iDone;
    I("RefreshAllFriendServerData(): no platform friends to pull");
}

void SocialContactManager::RefreshFriendsRanking(std::function<void()> iOnSuccess,
                                                 std::function<void()> iOnFail) {
    // Without a platform friend list the refresh takes its failure path.
    (void)iOnSuccess;
    I("RefreshFriendsRanking(): no platform friend list");
    if (iOnFail) {
        iOnFail();
    }
}

void SocialContactManager::PullNewestSnsMessages() {
    I("PullNewestSnsMessages(): no friends' messages to pull");
}

}  // namespace hx
