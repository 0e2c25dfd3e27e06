// The accrual operations of the saved harvest record (data/save/HarvestPointsInfo.h): they
// use the earnings rules and the player's social counts.
#include "data/save/HarvestPointsInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/AudioManager.h"
#include "core/NumberUtil.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/PlayerDataInfo.h"
#include "data/save/WorkerType.h"
#include "economy/EarningController.h"
#include "net/SocialContactManager.h"
#include "world/BuildingManager.h"

namespace hx {

namespace {

// CanPointHarvest uses this to turn away None and any other stored value outside the three kinds,
// so a damaged record never ripens.
bool IsKnownKind(HarvestType iType) {
    return iType == HarvestType::Farm || iType == HarvestType::Fish || iType == HarvestType::Tour;
}

std::int64_t Now() {
    return EarningController::Instance().Now();
}

// The share of a point's produce lost to friends' steals: 0.1 per steal of that point, at most
// 0.5; tour spots are never stolen from. Single precision, as the shared counts are.
float StolenShare(HarvestType iType, int iHouseId, int iIndex) {
    SocialContactManager& social = SocialContactManager::Instance();
    // The count stays 0 for every kind other than Farm and Fish, which gives a share of 0.
    int count = 0;
    if (iType == HarvestType::Farm) {
        count = social.GetSelfFarmStolenCount(iHouseId, iIndex);
    } else if (iType == HarvestType::Fish) {
        count = social.GetSelfFishStolenCount(iHouseId, iIndex);
    }
    // The lower bound keeps a negative count from raising the kept share above 1. With 0.1 per
    // steal, 3 steals take 0.3, while 7 would take 0.7 and are held at 0.5.
    count = std::clamp(count, 0, 10);
    return std::min(ConstValue::SNS_STOLEN_MAX_LIMIT,
                    ConstValue::SNS_STOLEN_ONECE * static_cast<float>(count));
}

}  // namespace

// Gate for the uploads in this code: the social data goes out only for the player's highest house
// and never while the event scene is active.
bool HarvestPointsInfo::IsNewestOutsideEvent() const {
    return houseId == GameDataManager::Instance().GetGameData().playerInfo.MaxHouseId() &&
           !BuildingManager::Instance().isEventScene;
}

// Reuses the record with this index, or appends one when there is none. Appending can reallocate
// the vector, so record pointers taken earlier from the same list must not be used after this
// call. Nothing is harvested here: the new begin time discards whatever the old work had accrued.
bool HarvestPointsInfo::StartWork(HarvestType iType, int iGuestId, int iEntityId, int iIndex) {
    std::vector<HarvestPointUnit>& list = ListOf(iType);
    HarvestPointUnit* point = Find(list, iIndex, nullptr);
    if (point == nullptr) {
        list.emplace_back();
        point = &list.back();
        point->Index = iIndex;
    }
    point->Type = iType;
    point->WorkerId = iGuestId;
    point->EntityId = iEntityId;
    point->BeginTime = static_cast<int>(Now());
    if (iType != HarvestType::Tour && IsNewestOutsideEvent()) {
        SocialContactManager::Instance().UploadSelfSnsData();
    }
    return true;
}

bool HarvestPointsInfo::SaveFarmInfo(int iGuestId, int iCropId, int iIndex) {
    return StartWork(HarvestType::Farm, iGuestId, iCropId, iIndex);
}

bool HarvestPointsInfo::SaveFishInfo(int iGuestId, int iFishId, int iIndex) {
    return StartWork(HarvestType::Fish, iGuestId, iFishId, iIndex);
}

bool HarvestPointsInfo::SaveTourInfo(int iGuestId, int iTourSpotId, int iIndex) {
    return StartWork(HarvestType::Tour, iGuestId, iTourSpotId, iIndex);
}

// Gives the seconds worked, and 0 for a null point. Waterings are counted per house, so each farm
// block of the house gets the same bonus seconds; fish and tour points get none. The product is
// formed in 64 bits and clamped only at the end.
int HarvestPointsInfo::GetHarvestPointTimePassed(const HarvestPointUnit* iPoint) {
    if (iPoint == nullptr) {
        return 0;
    }
    long long bonus = 0;
    if (iPoint->Type == HarvestType::Farm) {
        bonus = static_cast<long long>(
                    SocialContactManager::Instance().GetSelfFarmWateredCount(houseId)) *
                ConstValue::FRIEND_WATER_BUFFTIME;
    }
    // A begin time ahead of the clock (a hand-edited save, a clock set back) counts no time.
    const long long passed = iPoint->GetDeltaTime(bonus, Now());
    return static_cast<int>(std::clamp<long long>(passed, 0, std::numeric_limits<int>::max()));
}

int HarvestPointsInfo::GetFarmBlockTimePassed(int iIndex) {
    return GetHarvestPointTimePassed(GetFarmBlockInfo(iIndex));
}

int HarvestPointsInfo::GetFishTimePassed(int iIndex) {
    return GetHarvestPointTimePassed(GetFishPointInfo(iIndex));
}

int HarvestPointsInfo::GetTourPointTimePassed(int iIndex) {
    return GetHarvestPointTimePassed(GetTourPointInfo(iIndex));
}

bool HarvestPointsInfo::CanPointHarvest(const HarvestPointUnit* iPoint) {
    // The begin time is tested on its own because the watering bonus could otherwise ripen a farm
    // block whose start lies ahead of the clock. When records share an index only the first
    // counts, so a duplicate cannot pay twice.
    if (iPoint == nullptr || !IsKnownKind(iPoint->Type) || iPoint->BeginTime > Now() ||
        !IsFirstWithIndex(*iPoint)) {
        return false;
    }
    return GetHarvestPointTimePassed(iPoint) >=
           EarningController::Instance().GetMinHarvestTime(iPoint->WorkerId, iPoint->EntityId);
}

// Returns -1 for a point that cannot be harvested, which callers must keep apart from 0, a ripe
// point with no paid time. Time past the maximum earns nothing: with a minimum of 600 and a
// maximum of 3600, 500 seconds give -1 and 5000 give 3600.
long long HarvestPointsInfo::RipeSeconds(const HarvestPointUnit& iPoint) {
    if (iPoint.Type == HarvestType::None || iPoint.EntityId == 0 || !CanPointHarvest(&iPoint)) {
        return -1;
    }
    const int cap = std::max(
        0, EarningController::Instance().GetMaxHarvestTime(iPoint.WorkerId, iPoint.EntityId));
    return std::min<long long>(GetHarvestPointTimePassed(&iPoint), cap);
}

// Fills one output and leaves the other at its default: material when the guest's row has a
// nonzero Produce, otherwise gold. A guest without a row takes the gold path. It changes no
// record, so SumWaiting can use it for a preview.
void HarvestPointsInfo::Produce(const HarvestPointUnit& iPoint, long long iSeconds,
                                std::string& oGold, int& oMaterial) {
    oGold.assign(1, '0');  // ConstValue::DEFAULT_GOLD
    oMaterial = ConstValue::DEFAULT_MATERIAL;
    EarningController& earnings = EarningController::Instance();
    const float f = 1.0f - StolenShare(iPoint.Type, houseId, iPoint.Index);
    const auto guest = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iPoint.WorkerId);
    if (guest != nullptr && guest->Produce != 0) {
        const float r = earnings.CalculateBrickPerSec(iPoint.WorkerId, houseId, iPoint.Index,
                                                      WorkerType::Unkown);
        // Minutes are fractional; a harvest under a minute counts one, so the logarithm never
        // takes the produce below the first minute's.
        const float minutes = std::max(1.0f, static_cast<float>(iSeconds) / 60.0f);
        // Growth is logarithmic in time. With r = 0.5 and 600 seconds, minutes is 10 and the value
        // is (0.5 + 2.303 * 0.5 * 1.4) * 60, about 126.7, so whole is 126; two steals keep 0.8 of
        // it, 100.8, paid as 100.
        const float value = (r + std::log(minutes) * r * 1.4f) * 60.0f;
        // Casting a NaN or an out-of-range float to int is undefined, so such values are filtered
        // first; 2.0e9 is a cap that still fits an int.
        const int whole = std::isfinite(value) && value > 0.0f
                              ? static_cast<int>(std::min(std::floor(value), 2.0e9f))
                              : 0;
        oMaterial = static_cast<int>(f * static_cast<float>(whole));  // toward zero
        return;
    }
    if (iPoint.Type == HarvestType::None) {
        return;
    }
    const std::string perSecond =
        earnings.CalculateGoldPerSec(iPoint.WorkerId, houseId, -1, WorkerType::Unkown);
    // The seconds are passed as text because the gold amount can exceed any built-in integer type.
    std::string gold = NumberUtil::GalaxyMut(perSecond, std::to_string(std::max(0LL, iSeconds)));
    // Adding 0.5 before the floor rounds to nearest: 1003 gold with one steal is 902.7, then
    // 903.2, then 903. Without steals the product skips this step.
    if (f < 1.0f) {
        // The kept share at the exact value of the single-precision factor, to the nearest
        // whole gold.
        gold = NumberUtil::DecimalFloor(
            NumberUtil::DecimalAdd(NumberUtil::DecimalMulFactor(gold, f), "0.5"));
    }
    // Text that is not a valid decimal is paid as "0" instead of reaching the caller's sums.
    oGold = NumberUtil::IsDecimal(gold) ? NumberUtil::CvtDecimal(gold) : "0";
}

// The return value says whether the point holds work, not whether it paid: an unripe point returns
// true with oPaid false. Callers that upload or add up amounts must test oPaid.
bool HarvestPointsInfo::HarvestPoint(HarvestPointUnit* iPoint, bool iAudio, std::string& oGold,
                                     int& oMaterial, bool& oPaid) {
    oPaid = false;
    oGold.assign(1, '0');  // ConstValue::DEFAULT_GOLD
    oMaterial = ConstValue::DEFAULT_MATERIAL;
    if (iPoint == nullptr || iPoint->Type == HarvestType::None || iPoint->EntityId == 0) {
        return false;
    }
    // Taken before anything is cleared, since the waterings cleared below are part of the elapsed
    // time.
    const long long seconds = RipeSeconds(*iPoint);
    if (seconds < 0) {
        return true;  // not ripe: nothing paid, nothing changed
    }
    if (iAudio) {
        if (AudioManager* audio = AudioManager::Instance()) {
            audio->PlaySound("Audio/collect_resource");
        }
    }
    // Must come before the clearing, because the stolen share is read from the counts about to be
    // removed.
    Produce(*iPoint, seconds, oGold, oMaterial);
    // The friends' counts paid for are cleared: this point's steals, and on a farm block the
    // house's waterings (they ripened it).
    SocialContactManager& social = SocialContactManager::Instance();
    social.ClearSelfStolenCount(houseId, iPoint->Type, iPoint->Index);
    if (iPoint->Type == HarvestType::Farm) {
        social.ClearSelfFarmCount(houseId, SnsOptType::Watering, false);
    }
    // Restarts the cycle with the same worker and entity. Time beyond the cap is dropped, not
    // carried over; an unripe point returned earlier and keeps its progress.
    iPoint->BeginTime = static_cast<int>(Now());
    oPaid = true;
    return true;
}

// Uploads after the harvest, so the friends' view is taken from the restarted point and the
// cleared counts.
bool HarvestPointsInfo::HarvestWithUpload(HarvestPointUnit* iPoint, std::string& oGold,
                                          int& oMaterial) {
    bool paid = false;
    const bool result = HarvestPoint(iPoint, true, oGold, oMaterial, paid);
    // Only a real harvest changed what friends see.
    if (paid && IsNewestOutsideEvent()) {
        SocialContactManager::Instance().UploadSelfSnsData();
    }
    return result;
}

bool HarvestPointsInfo::HarvestFarm(int iIndex, std::string& oGold, int& oMaterial) {
    return HarvestWithUpload(GetFarmBlockInfo(iIndex), oGold, oMaterial);
}

bool HarvestPointsInfo::HarvestFish(int iIndex, std::string& oGold, int& oMaterial) {
    return HarvestWithUpload(GetFishPointInfo(iIndex), oGold, oMaterial);
}

// Tour spots are not shared with friends, so paid is ignored and no upload follows, as in
// StartWork.
bool HarvestPointsInfo::HarvestTour(int iIndex, std::string& oGold, int& oMaterial) {
    bool paid = false;
    return HarvestPoint(GetTourPointInfo(iIndex), true, oGold, oMaterial, paid);
}

// Harvests the whole house silently and uploads at most once, after the loop, instead of once per
// point. Unripe points are skipped and keep their time.
std::string HarvestPointsInfo::HarvestHouse(int& oMaterial) {
    std::string total = "0";
    oMaterial = 0;
    bool shared = false;
    for (auto* list : {&FishPoints, &FarmPoints, &TourPoints}) {
        for (HarvestPointUnit& point : *list) {
            std::string gold;
            int material = 0;
            bool paid = false;
            HarvestPoint(&point, false, gold, material, paid);
            if (!paid) {
                continue;
            }
            // A house where only tour spots paid has nothing new for friends, so it triggers no
            // upload.
            shared = shared || point.Type != HarvestType::Tour;
            total = NumberUtil::GalaxyAdd(total, gold);
            if (material > 0) {
                // Compares against the remaining room before adding, because the sum itself could
                // overflow; the total stops at the int maximum.
                oMaterial = material > std::numeric_limits<int>::max() - oMaterial
                                ? std::numeric_limits<int>::max()
                                : oMaterial + material;
            }
        }
    }
    if (shared && IsNewestOutsideEvent()) {
        SocialContactManager::Instance().UploadSelfSnsData();
    }
    return total;
}

std::string HarvestPointsInfo::HarvestHouse() {
    int material = 0;
    return HarvestHouse(material);
}

// Totals what is ripe now without paying: no begin time, count or upload is touched. Material is
// summed in 64 bits, and GetHouseMaterial narrows it.
void HarvestPointsInfo::SumWaiting(std::string& oGold, long long& oMaterial) {
    oGold.assign(1, '0');  // not = "0": the optimised build's overlap check misreads it
    oMaterial = 0;
    for (auto* list : {&FishPoints, &FarmPoints, &TourPoints}) {
        for (const HarvestPointUnit& point : *list) {
            const long long seconds = RipeSeconds(point);
            if (seconds < 0) {
                continue;
            }
            std::string gold;
            int material = 0;
            Produce(point, seconds, gold, material);
            oGold = NumberUtil::GalaxyAdd(oGold, gold);
            oMaterial += std::max(0, material);
        }
    }
}

std::string HarvestPointsInfo::GetHouseGold() {
    std::string gold;
    long long material = 0;
    SumWaiting(gold, material);
    return gold;
}

// Runs the full sum, gold included, just as GetHouseGold does, so calling both walks every point
// twice.
int HarvestPointsInfo::GetHouseMaterial() {
    std::string gold;
    long long material = 0;
    SumWaiting(gold, material);
    return static_cast<int>(std::min<long long>(material, std::numeric_limits<int>::max()));
}

namespace {

// Harvests first, because clearing the point would lose its produce. The harvest's result is
// ignored: an unripe point is cleared too and its accrued time is lost. The pointer stays usable
// in between because harvesting adds and removes no records.
template <class Harvest>
bool RemoveAfter(HarvestPointUnit* iPoint, Harvest&& iHarvest) {
    iHarvest();
    return HarvestPointsInfo::ClearPoint(iPoint);
}

}  // namespace

// The return value comes from ClearPoint, not from the harvest. When nothing was ripe the outputs
// hold their defaults, "0" gold and the default material.
bool HarvestPointsInfo::RemoveFarmAtIndex(int iIndex, std::string& oGold, int& oMaterial) {
    HarvestPointUnit* point = GetFarmBlockInfo(iIndex);
    return RemoveAfter(point, [&] { HarvestWithUpload(point, oGold, oMaterial); });
}

bool HarvestPointsInfo::RemoveFishAtIndex(int iIndex, std::string& oGold, int& oMaterial) {
    HarvestPointUnit* point = GetFishPointInfo(iIndex);
    return RemoveAfter(point, [&] { HarvestWithUpload(point, oGold, oMaterial); });
}

bool HarvestPointsInfo::RemoveTourAtIndex(int iIndex, std::string& oGold, int& oMaterial) {
    HarvestPointUnit* point = GetTourPointInfo(iIndex);
    bool paid = false;
    // Calls HarvestPoint directly, which leaves out the upload the farm and fish versions make.
    return RemoveAfter(point, [&] { HarvestPoint(point, true, oGold, oMaterial, paid); });
}

// The guest id only selects the list, through the Type of its configuration row; it is not
// compared with the worker stored at the point. Type 1 means fish and 2 farm, while any other
// type, or a guest without a row, goes to the tour list.
bool HarvestPointsInfo::RemoveDataAtIndex(int iIndex, int iGuestId, std::string& oGold,
                                          int& oMaterial) {
    const auto guest = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iGuestId);
    const int kind = guest != nullptr ? guest->Type : 0;
    if (kind == 1) {
        return RemoveFishAtIndex(iIndex, oGold, oMaterial);
    }
    if (kind == 2) {
        return RemoveFarmAtIndex(iIndex, oGold, oMaterial);
    }
    return RemoveTourAtIndex(iIndex, oGold, oMaterial);
}

}  // namespace hx
