#include "data/save/EventDataInfo.h"

#include <algorithm>

#include "core/TimeUtil.h"
#include "data/config/EntityData_ManCfgMgr.h"

namespace hx {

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

std::string EventDataInfo::GenerateEventKey(int iEventId, int iStartTime) {
    return std::to_string(iEventId) + "_" + std::to_string(iStartTime);
}

namespace {
std::int64_t Now() {
    return TimeUtil::GetTimeStamp();
}
}  // namespace

bool EventDataInfo::IsNoticeBegin() const {
    const auto now = Now();
    return NoticeBeginTime >= 0 && BeginTime >= 0 && NoticeBeginTime <= now && now <= BeginTime;
}

bool EventDataInfo::IsBegin() const {
    const auto now = Now();
    return BeginTime >= 0 && EndTime >= 0 && BeginTime <= now && now <= EndTime;
}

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
        ++index;
    }
}

}  // namespace hx
