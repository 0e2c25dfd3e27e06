/*
 * Finds, clears and counts the work points in the three lists of one house. Lookups scan from the
 * front and return a pointer into the vector, so callers edit the saved record in place and a
 * later duplicate index stays out of reach.
 */
#include "data/save/HarvestPointsInfo.h"

#include <functional>

namespace hx {

HarvestPointUnit* HarvestPointsInfo::Find(std::vector<HarvestPointUnit>& iList, int iIndex,
                                          const char* iWarning) {
    for (HarvestPointUnit& point : iList) {
        if (point.Index == iIndex) {
            return &point;
        }
    }
    // FindPoint passes null to search silently; the named getters pass a text that receives the
    // index and the list size.
    if (iWarning != nullptr) {
        W(iWarning, iIndex, iList.size());
    }
    return nullptr;
}

HarvestPointUnit* HarvestPointsInfo::GetFarmBlockInfo(int iIndex) {
    return Find(FarmPoints, iIndex, "GetFarmBlockInfo():不存在该存档信息！(Index:{0}/{1})");
}

HarvestPointUnit* HarvestPointsInfo::GetFishPointInfo(int iIndex) {
    return Find(FishPoints, iIndex, "GetFishPointInfo():不存在该存档信息！(Index:{0}/{1})");
}

HarvestPointUnit* HarvestPointsInfo::GetTourPointInfo(int iIndex) {
    return Find(TourPoints, iIndex, "GetTourPointInfo():不存在该存档信息！(Index:{0}/{1})");
}

bool HarvestPointsInfo::IsFishInfoExist(int iIndex, int iFishId) {
    const HarvestPointUnit* point = GetFishPointInfo(iIndex);
    // A cleared point stays in its list with type None, so finding it does not yet mean it is
    // worked.
    return point != nullptr && point->Type == HarvestType::Fish && point->EntityId == iFishId;
}

bool HarvestPointsInfo::IsCropExist(int iIndex) {
    const HarvestPointUnit* point = GetFarmBlockInfo(iIndex);
    return point != nullptr && point->Type == HarvestType::Farm;
}

bool HarvestPointsInfo::ClearPoint(HarvestPointUnit* iPoint) {
    if (iPoint == nullptr) {
        return false;
    }
    iPoint->BeginTime = 0;
    iPoint->Type = HarvestType::None;
    iPoint->WorkerId = 0;
    iPoint->EntityId = 0;
    return true;
}

std::vector<HarvestPointUnit>& HarvestPointsInfo::ListOf(HarvestType iType) {
    switch (iType) {
        case HarvestType::Fish:
            return FishPoints;
        case HarvestType::Farm:
            return FarmPoints;
        // Any kind but Fish and Farm, None included, lands in the tour list.
        default:
            return TourPoints;
    }
}

bool HarvestPointsInfo::IsFirstWithIndex(const HarvestPointUnit& iPoint) const {
    for (const auto* list : {&FishPoints, &FarmPoints, &TourPoints}) {
        // std::less orders pointers into different arrays reliably, which the built-in comparison
        // does not promise. The address, not the index, tells which list owns the point, as two
        // lists may use the same index.
        const std::less<const HarvestPointUnit*> before;
        if (list->empty() || before(&iPoint, list->data()) ||
            !before(&iPoint, list->data() + list->size())) {
            continue;
        }
        for (const HarvestPointUnit& point : *list) {
            // With indexes 2, 5, 2, the third point meets the first one here and gets false.
            if (point.Index == iPoint.Index) {
                return &point == &iPoint;
            }
        }
    }
    return true;  // a point of no list (a caller's copy) stands for itself
}

int HarvestPointsInfo::GetHouseSpecialWork() const {
    int count = 0;
    for (const auto* list : {&FishPoints, &FarmPoints, &TourPoints}) {
        for (const HarvestPointUnit& point : *list) {
            // If the first point with index 3 is cleared and a second one is worked, neither
            // counts.
            count += point.Type != HarvestType::None && IsFirstWithIndex(point) ? 1 : 0;
        }
    }
    return count;
}

}  // namespace hx
