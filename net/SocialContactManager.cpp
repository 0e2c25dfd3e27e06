#include "net/SocialContactManager.h"

#include <algorithm>

#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HarvestPointsInfo.h"
#include "data/save/HouseInfo.h"
#include "data/save/PlayerDataInfo.h"
#include "net/ServerUtil.h"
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
