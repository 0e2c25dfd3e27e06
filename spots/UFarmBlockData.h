// What a farm block, its fields and its crops know of the block's current work: whose farm it
// is, the harvest record that times the crops, and the steal and watering counts shared with
// friends.
#pragma once

#include <memory>
#include <string>

#include "core/ClassExtension.h"
#include "data/save/HarvestPointUnit.h"

namespace hx {

class UFarmBlockData : public ClassExtension {
  public:
    bool IsSelf = true;
    // The block's harvest record (farmer, crop id, begin time); none for a block never worked.
    std::shared_ptr<HarvestPointUnit> HarvestInfo;
    std::string PlatformUid;
    int StolenCount = 0;
    int WateringCount = 0;
};

}  // namespace hx
