// The harvest record of one house: which special guest works which farm block, fishing point
// and tour spot since when. Saved inside the house record in the key order "houseId",
// "FishPoints", "FarmPoints", "TourPoints".
//
// The lookups and the clearing below only touch the record. The accrual operations (start work,
// elapsed time, ripeness, harvests, whole-house queries, removal) use the earnings rules and
// the player's social counts, which sit above the saved data, so they are defined with the
// earnings in economy/HarvestPointsInfo.cpp.
#pragma once

#include <string>
#include <vector>

#include "core/ClassExtension.h"
#include "data/save/HarvestPointUnit.h"
#include "engine/reflect/Reflect.h"

namespace hx {

class HarvestPointsInfo : public ClassExtension {
  public:
    int houseId = 0;
    std::vector<HarvestPointUnit> FishPoints;
    std::vector<HarvestPointUnit> FarmPoints;
    std::vector<HarvestPointUnit> TourPoints;

    // The first point of the kind's list with the index, or nullptr with a warning. The
    // pointer stays valid until a point is appended to that list.
    HarvestPointUnit* GetFarmBlockInfo(int iIndex);
    HarvestPointUnit* GetFishPointInfo(int iIndex);
    HarvestPointUnit* GetTourPointInfo(int iIndex);
    // The same without the warning (per-frame checks of a point that may not be worked yet).
    HarvestPointUnit* FindPoint(HarvestType iType, int iIndex) {
        return Find(ListOf(iType), iIndex, nullptr);
    }
    // The fishing point exists, is worked as a fishing point and holds that fish.
    bool IsFishInfoExist(int iIndex, int iFishId);
    // The farm block exists and is worked as a farm block.
    bool IsCropExist(int iIndex);
    // Clears a point in place (guest, entity, begin time 0, type None); false for none.
    static bool ClearPoint(HarvestPointUnit* iPoint);
    // How many points are worked (type other than None). A second point saved under an index
    // an earlier point already holds is not counted.
    int GetHouseSpecialWork() const;

    // Start work: the point under the index (appended when there is none) gets the kind, the
    // guest, the entity and now as its begin time. A farm or fish start on the player's newest
    // house outside the event scene uploads the player's social data. Always true.
    bool SaveFarmInfo(int iGuestId, int iCropId, int iIndex);
    bool SaveFishInfo(int iGuestId, int iFishId, int iIndex);
    bool SaveTourInfo(int iGuestId, int iTourSpotId, int iIndex);

    // Elapsed accrual seconds (never negative; 0 for none); a farm block counts 600 s more per
    // friends' watering of the house.
    int GetHarvestPointTimePassed(const HarvestPointUnit* iPoint);
    int GetFarmBlockTimePassed(int iIndex);
    int GetFishTimePassed(int iIndex);
    int GetTourPointTimePassed(int iIndex);
    // The elapsed time has reached the ripening time of the point's guest and entity. A point
    // of an unknown kind, with a begin time ahead of the clock, or that an earlier point of its
    // list shadows (same index) is never ripe.
    bool CanPointHarvest(const HarvestPointUnit* iPoint);

    // Harvests one point: gold as whole decimal text ("0" when none), material (-1 when not
    // computed). False for a missing, cleared or entity-less point; true with the defaults and
    // nothing changed while it is not ripe. A ripe point pays its produce less the friends'
    // steals of that point, clears that point's steal count and restarts its clock.
    bool HarvestFarm(int iIndex, std::string& oGold, int& oMaterial);
    bool HarvestFish(int iIndex, std::string& oGold, int& oMaterial);
    bool HarvestTour(int iIndex, std::string& oGold, int& oMaterial);
    // Harvests every fishing point, farm block and tour spot without sound; the summed gold,
    // and the summed material of material-producing guests in oMaterial (0 when none).
    std::string HarvestHouse(int& oMaterial);
    std::string HarvestHouse();
    // The gold harvesting every point would give now; changes nothing.
    std::string GetHouseGold();
    // The material harvesting every point would give now (0 when none); changes nothing.
    int GetHouseMaterial();
    // Harvests the point with sound, then clears it; whether the point existed. The caller
    // pays the outputs.
    bool RemoveFarmAtIndex(int iIndex, std::string& oGold, int& oMaterial);
    bool RemoveFishAtIndex(int iIndex, std::string& oGold, int& oMaterial);
    bool RemoveTourAtIndex(int iIndex, std::string& oGold, int& oMaterial);
    // Removes by the guest row's kind: 1 fishing, 2 farming, any other touring.
    bool RemoveDataAtIndex(int iIndex, int iGuestId, std::string& oGold, int& oMaterial);

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(houseId);
        HX_FIELD(FishPoints);
        HX_FIELD(FarmPoints);
        HX_FIELD(TourPoints);
    }

  private:
    HarvestPointUnit* Find(std::vector<HarvestPointUnit>& iList, int iIndex, const char* iWarning);
    std::vector<HarvestPointUnit>& ListOf(HarvestType iType);
    // The point is the first of its list with its index (later ones are shadowed).
    bool IsFirstWithIndex(const HarvestPointUnit& iPoint) const;
    bool StartWork(HarvestType iType, int iGuestId, int iEntityId, int iIndex);
    // The elapsed seconds capped at the point's accrual cap; -1 when the point is not ripe or
    // cannot be harvested.
    long long RipeSeconds(const HarvestPointUnit& iPoint);
    // The gold and the material harvesting every ripe point would give now.
    void SumWaiting(std::string& oGold, long long& oMaterial);
    // The produce of a point over the seconds, less the friends' steals of that point.
    void Produce(const HarvestPointUnit& iPoint, long long iSeconds, std::string& oGold,
                 int& oMaterial);
    // oPaid: the point was ripe and harvested (its clock restarted).
    bool HarvestPoint(HarvestPointUnit* iPoint, bool iAudio, std::string& oGold, int& oMaterial,
                      bool& oPaid);
    // HarvestFarm / HarvestFish with the upload of a real harvest on the newest house.
    bool HarvestWithUpload(HarvestPointUnit* iPoint, std::string& oGold, int& oMaterial);
    bool IsNewestOutsideEvent() const;
};

}  // namespace hx
