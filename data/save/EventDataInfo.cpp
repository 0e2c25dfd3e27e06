/*
 * Works on one timed event's saved record: it creates the house and resource-point parts on first
 * access, tests the event's time windows against the current timestamp, fills the shop from the
 * worker table and maintains the ranking rows. One RankList serves both the global and the friends
 * ranking, so the rank helpers take a bool that picks the number and the membership flag of one
 * side. The static floor lookups start from a key and go through the player record to that
 * record's house.
 */
#include "data/save/EventDataInfo.h"

#include <algorithm>

#include "core/NumberUtil.h"
#include "core/TimeUtil.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/host/GameDataHost.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"

namespace hx {

// Reflect reaches the house through this getter too, so reading that property creates the house if
// there is none yet. The id is set on creation alone; later calls return the same object.
hx::HouseInfo& EventDataInfo::GetHouseInfo() {
    if (!_houseInfo) {
        _houseInfo.emplace();
        _houseInfo->HouseId(1110);
    }
    return *_houseInfo;
}

std::vector<ResourceStationPoint>& EventDataInfo::UnlockResourcePoints() {
    if (!_unlockResourcePoints) {
        _unlockResourcePoints.emplace();
    }
    return *_unlockResourcePoints;
}

bool EventDataInfo::IsFloorResourcePointsInfoExist(int iFloorNo, ResourceStationType iType) {
    const std::vector<ResourceStationPoint>& points = UnlockResourcePoints();
    return std::any_of(points.begin(), points.end(), [&](const ResourceStationPoint& p) {
        return p.FloorNo == iFloorNo && p.Type == iType;
    });
}

void EventDataInfo::AddFloorResourcePoints(const ResourceStationPoint* iFloorInfo) {
    if (iFloorInfo == nullptr) {
        return;
    }
    if (IsFloorResourcePointsInfoExist(iFloorInfo->FloorNo, iFloorInfo->Type)) {
        W("AddFloorResourcePoints():该层资源点信息已经保存!!(FloorNo:{0} Type:{1})",
          iFloorInfo->FloorNo, static_cast<int>(iFloorInfo->Type));
        return;
    }
    UnlockResourcePoints().push_back(*iFloorInfo);
}

// Event 12 starting at 1700000000 gives "12_1700000000"; the start time keeps two runs of one
// event apart.
std::string EventDataInfo::GenerateEventKey(int iEventId, int iStartTime) {
    return std::to_string(iEventId) + "_" + std::to_string(iStartTime);
}

namespace {
std::int64_t Now() {
    return TimeUtil::GetTimeStamp();
}
}  // namespace

// A negative time means not set and makes the test false. Both ends of the window count as inside.
bool EventDataInfo::IsNoticeBegin() const {
    const auto now = Now();
    return NoticeBeginTime >= 0 && BeginTime >= 0 && NoticeBeginTime <= now && now <= BeginTime;
}

bool EventDataInfo::IsBegin() const {
    const auto now = Now();
    return BeginTime >= 0 && EndTime >= 0 && BeginTime <= now && now <= EndTime;
}

// Here a time that is not set counts as over, so a fresh record with its -1 defaults is ended and
// not begun.
bool EventDataInfo::IsEnd() const {
    return EndTime < 0 || Now() >= EndTime;
}

bool EventDataInfo::IsRewardTimeOver() const {
    return RewardDeadLine < 0 || Now() >= RewardDeadLine;
}

bool EventDataInfo::IsValid() const {
    const auto now = Now();
    return NoticeBeginTime >= 0 && RewardDeadLine >= 0 && NoticeBeginTime <= now &&
           now <= RewardDeadLine;
}

void EventDataInfo::ResetShopInfo() {
    int index = 0;
    for (const auto& [id, row] : EntityData_ManCfgMgr::Instance().Dict()) {
        if (row && ShopInfo.GetShopUnitInfoById(id) == nullptr) {
            ShopUnitInfo unit;
            unit.Index = index;
            unit.Id = id;
            unit.Count = 0;
            unit.Price = row->Price;
            ShopInfo.unitInfoList.push_back(std::move(unit));
        }
        // Counts skipped rows too, so Index is the worker's place in the table and not in the unit
        // list: with the second of three workers already present, the new units get 0 and 2.
        ++index;
    }
}

bool EventDataInfo::HasUnpaidRankReward() const {
    return !RankRewarded && RankSettlementRewards.Reward &&
           !RankSettlementRewards.Reward->Rewards.empty();
}

int EventDataInfo::GetEventFloorByKey(const std::string& iEventKey) {
    GameData* data = GameDataManager::Instance().FindGameData();
    EventDataInfo* record = nullptr;
    if (data == nullptr || !data->playerInfo.IsEventDatExist(iEventKey, record)) {
        return 0;
    }
    // Integer division leaves out the floor in progress: with 10 steps to a floor, build index 27
    // gives floor 2.
    return record->GetHouseInfo().BuildIndex() / ConstValue::BuildStepCount;
}

int EventDataInfo::GetCurEventFloor() {
    return GetEventFloorByKey(GameDataHost::Current().CurEventKey());
}

bool EventDataInfo::IsRankItemExist(const std::string& iUserId, EventRankItem*& oRankItem) {
    // Cleared first, so a caller that ignores the result finds null and not a row from an earlier
    // search.
    oRankItem = nullptr;
    if (iUserId.empty()) {
        return false;
    }
    for (EventRankItem& row : RankList) {
        if (row.UserId && *row.UserId == iUserId) {
            oRankItem = &row;
            return true;
        }
    }
    return false;
}

namespace {

int& RankNo(EventRankItem& ioRow, bool iIsGlobalRank) {
    return iIsGlobalRank ? ioRow.GlobalRankNo : ioRow.FriendRankNo;
}

bool OnSide(const EventRankItem& iRow, bool iIsGlobalRank) {
    return iIsGlobalRank ? iRow.IsGlobalRank : iRow.IsFriend;
}

// Gold of a row as a whole number text; anything else counts as 0.
std::string GoldOf(const EventRankItem& iRow) {
    return iRow.Gold && NumberUtil::IsDigits(*iRow.Gold) ? *iRow.Gold : std::string("0");
}

}  // namespace

std::vector<EventRankItem> EventDataInfo::AutoSortRankList(std::vector<EventRankItem> iList,
                                                           bool iIsGlobalRank) {
    // Exact comparison of the decimal texts: gold can have far more digits than a double keeps.
    std::stable_sort(iList.begin(), iList.end(),
                     [](const EventRankItem& a, const EventRankItem& b) {
                         // Strictly greater, so equal amounts compare false both ways, as the sort
                         // requires.
                         return NumberUtil::CompareTwoStringNum(GoldOf(a), GoldOf(b)) > 0;
                     });
    for (std::size_t i = 0; i < iList.size(); ++i) {
        RankNo(iList[i], iIsGlobalRank) = static_cast<int>(i);
    }
    return iList;
}

std::vector<EventRankItem> EventDataInfo::GetFbFriendsList() const {
    std::vector<EventRankItem> friends;
    for (const EventRankItem& row : RankList) {
        if (row.IsFriend && !row.IsFake) {
            friends.push_back(row);
        }
    }
    std::stable_sort(friends.begin(), friends.end(),
                     [](const EventRankItem& a, const EventRankItem& b) {
                         return a.FriendRankNo < b.FriendRankNo;
                     });
    return friends;
}

void EventDataInfo::ClearFakeRankData(bool iIsGlobalRank) {
    std::erase_if(RankList, [iIsGlobalRank](const EventRankItem& row) {
        return row.IsFake && OnSide(row, iIsGlobalRank);
    });
}

// Works in two passes because a row can stand in both rankings. The first takes away this side's
// flag and number; the second erases real rows, other than the own one, that are left on neither
// side.
void EventDataInfo::ClearRealRankData(bool iIsGlobalRank) {
    for (EventRankItem& row : RankList) {
        if (!row.IsFake && !row.IsSelf && OnSide(row, iIsGlobalRank)) {
            (iIsGlobalRank ? row.IsGlobalRank : row.IsFriend) = false;
            RankNo(row, iIsGlobalRank) = -1;
        }
    }
    std::erase_if(RankList, [](const EventRankItem& row) {
        return !row.IsFake && !row.IsSelf && !row.IsGlobalRank && !row.IsFriend;
    });
}

void EventDataInfo::ClearGlobalRankData() {
    ClearRealRankData(true);
}

void EventDataInfo::ClearFriendRankData() {
    ClearRealRankData(false);
}

}  // namespace hx
