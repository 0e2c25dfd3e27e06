// What a farm block, its fields and its crops know of the block's current work: whose farm it
// is, the harvest record that times the crops, and the steal and watering counts shared with
// friends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/ClassExtension.h"
#include "data/save/HarvestPointUnit.h"
#include "net/SocialServerData.h"

namespace hx {

class UFarmBlockData : public ClassExtension {
  public:
    bool IsSelf = true;
    // The block's harvest record (farmer, crop id, begin time); none for a block never worked.
    std::shared_ptr<HarvestPointUnit> HarvestInfo;
    std::string PlatformUid;
    int StolenCount = 0;
    int WateringCount = 0;

    void Init(bool iIsSelf, std::shared_ptr<HarvestPointUnit> iHarvestInfo);
    // Takes the shared record of the block's point: on a friend's island its harvest record
    // comes from it; on the own island the saved record stays (a stale shared record must not
    // bring back a recalled guest) and only the counts are taken. Negative counts read 0.
    void ApplyServerData(int iIndex, const std::string& iPlatformUid,
                         const SnsOperatedRecord* iRecord);
    // A farm record of the guest's crop begun at iStartTime; none (logged) for a guest without
    // a row.
    std::shared_ptr<HarvestPointUnit> CreateHarvestInfoByServerData(int iIndex, int iWorkerId,
                                                                    std::int64_t iStartTime);
    // Seconds the crops have grown (a friend's farm counts its friends' waterings); 0 without
    // a record.
    std::int64_t GetPlantDeltaTime(std::int64_t iNow = -1) const;
};

}  // namespace hx
