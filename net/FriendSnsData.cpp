/*
 * Fills a friend record from four kinds of server reply and answers lookups in its farm and fish
 * records. Each ApplyData overload writes only the fields its reply covers, so the others keep
 * their earlier values. Record lists are replaced whole and pass through SanitizedRecords on the
 * way in. None of the overloads updates OrderValue, so a list sorted by gold needs ResetOrderValue
 * after new data.
 */
#include "net/FriendSnsData.h"

#include <algorithm>

#include "core/NumberUtil.h"
#include "data/config/EntityData_HouseCfgMgr.h"

namespace hx {

// Works on its own copy, so the reply's list stays as it was. A count of -3 becomes 0 and a count
// of 5 stays 5; order and length are kept, because a record's position is its point index.
std::vector<SnsOperatedRecord> SanitizedRecords(std::vector<SnsOperatedRecord> iRecords) {
    for (SnsOperatedRecord& record : iRecords) {
        record.haveStolenCount = std::max(0, record.haveStolenCount);
        record.haveWateringCount = std::max(0, record.haveWateringCount);
    }
    return iRecords;
}

double FriendSnsData::GoldValue() const {
    return NumberUtil::IsNumeric(Gold) ? NumberUtil::ConvertToNumber(Gold) : 0.0;
}

void FriendSnsData::ApplyData(const ResUserLoginData& iReply) {
    const ResUserData& user = iReply.data.user;
    UserId = user.user_id;
    UserLevel = user.user_level;
    Platform = user.platform;
    PlatformUid = user.platform_uid.empty() ? user.user_id : user.platform_uid;
    NickName = user.nickname;
    Avatar = user.avatar;
    // An empty gold field leaves the last known amount in place instead of blanking it.
    if (!user.gold.empty()) {
        Gold = user.gold;
    }
    Country = user.country;
    AreaId = user.area_id;
    ServerTime = iReply.data.server_time;
    ResetTime = iReply.data.reset_time;
}

void FriendSnsData::ApplyData(const ResPullResourceData* iReply) {
    // Checks the reply and its optional detail block before the first write, so a reply without
    // data leaves the record unchanged rather than half filled.
    if (iReply == nullptr || !iReply->resource_data) {
        return;
    }
    const ResPullResourceDetailData& data = *iReply->resource_data;
    UserId = data.user_id;
    HouseId = data.houseId;
    NickName = data.nickname;
    Gold = data.gold;
    FarmStolenRecords = SanitizedRecords(data.farmServerDataList);
    FishStolenRecords = SanitizedRecords(data.fishServerDataList);
}

void FriendSnsData::ApplyData(const ResFriendRankData& iEntry) {
    UserId = iEntry.user_id;
    UserLevel = iEntry.user_level;
    PlatformUid = iEntry.platform_uid;
    Avatar = iEntry.avatar;
    NickName = iEntry.nickname;
    Gold = iEntry.gold;
    HouseId = iEntry.resource_data.houseId;
    // The table's first key replaces an unknown house only when the table has entries; with an
    // empty table the id from the entry stays.
    if (!IsHouseExist(HouseId)) {
        const auto& houses = EntityData_HouseCfgMgr::Instance().Dict();
        if (!houses.Empty()) {
            HouseId = houses.begin()->first;
        }
    }
    FarmStolenRecords = SanitizedRecords(iEntry.resource_data.farmServerDataList);
    FishStolenRecords = SanitizedRecords(iEntry.resource_data.fishServerDataList);
}

// UserId, PlatformUid and Avatar are not touched, so the record must already have its identity.
void FriendSnsData::ApplyData(const ReqResSnsFriendData& iData) {
    if (IsHouseExist(iData.houseId)) {
        HouseId = iData.houseId;
    }
    UserLevel = iData.user_level;
    NickName = iData.nickname;
    Gold = iData.gold;
    FarmStolenRecords = SanitizedRecords(iData.farmServerDataList);
    FishStolenRecords = SanitizedRecords(iData.fishServerDataList);
}

bool FriendSnsData::IsHouseExist(int iHouseId) {
    const auto& houses = EntityData_HouseCfgMgr::Instance().Dict();
    return !houses.Empty() && houses.Contains(iHouseId);
}

// Farm selects the farm list, and every other kind except none selects the fish list. With 3
// records, index 2 is found and index 3 gives null. The pointer leads into the vector, so it must
// not be kept across an ApplyData call that replaces the list.
const SnsOperatedRecord* FriendSnsData::GetOperatedRecord(int iHouseId, SnsOptTargetType iTarget,
                                                          int iIndex) const {
    if (iHouseId != HouseId || iIndex < 0 || iTarget == SnsOptTargetType::none) {
        return nullptr;
    }
    const auto& records = iTarget == SnsOptTargetType::farm ? FarmStolenRecords : FishStolenRecords;
    return static_cast<std::size_t>(iIndex) < records.size()
               ? &records[static_cast<std::size_t>(iIndex)]
               : nullptr;
}

SnsOperatedRecord* FriendSnsData::GetOperatedRecord(int iHouseId, SnsOptTargetType iTarget,
                                                    int iIndex) {
    // Reuses the const lookup so that both versions apply the same checks. Casting const away is
    // legal here because this overload runs only on a non-const record.
    return const_cast<SnsOperatedRecord*>(
        static_cast<const FriendSnsData*>(this)->GetOperatedRecord(iHouseId, iTarget, iIndex));
}

void FriendSnsData::ClearOperatedInfo(int iHouseId, SnsOptTargetType iTarget, SnsOptType iOptType,
                                      int iIndex) {
    if (iHouseId != HouseId) {
        return;
    }
    if (iOptType == SnsOptType::Steal) {
        if (SnsOperatedRecord* record = GetOperatedRecord(iHouseId, iTarget, iIndex)) {
            record->haveStolenCount = 0;
            if (iTarget == SnsOptTargetType::fish) {
                record->haveWateringCount = 0;
            }
        }
    } else if (iOptType == SnsOptType::Watering && iTarget == SnsOptTargetType::farm) {
        // Watering applies to the farm as a whole, so iIndex is ignored and all points are
        // cleared.
        for (SnsOperatedRecord& record : FarmStolenRecords) {
            record.haveWateringCount = 0;
        }
    }
}

// Copies the current state into the same type that the friend overload of ApplyData reads. It also
// sends UserId, which that overload does not read back.
ReqResSnsFriendData FriendSnsData::CreateReqSnsFriendData() const {
    ReqResSnsFriendData data;
    data.houseId = HouseId;
    data.user_id = UserId;
    data.nickname = NickName;
    data.user_level = UserLevel;
    data.gold = Gold;
    data.farmServerDataList = FarmStolenRecords;
    data.fishServerDataList = FishStolenRecords;
    return data;
}

}  // namespace hx
