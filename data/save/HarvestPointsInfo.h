// Harvest accrual of one house's farm, fish and tour points, saved inside the house record.
#pragma once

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

    // How many of the fish, farm and tour points have a special worker assigned.
    int GetHouseSpecialWork() const {
        int count = 0;
        for (const auto* points : {&FishPoints, &FarmPoints, &TourPoints}) {
            for (const HarvestPointUnit& unit : *points) {
                count += unit.WorkerId > 0 ? 1 : 0;
            }
        }
        return count;
    }

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(houseId);
        HX_FIELD(FishPoints);
        HX_FIELD(FarmPoints);
        HX_FIELD(TourPoints);
    }
};

}  // namespace hx
