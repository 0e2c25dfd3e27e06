// The farms', fisheries' and tour spots' writes to a house's harvest record, by the point's kind:
// a guest starts working a point, and a guest's own point is harvested and cleared.
#pragma once

#include <string>

#include "data/save/HarvestPointsInfo.h"
#include "data/save/HarvestType.h"

namespace hx::harvest_records {

// The point of the kind under the index (appended when there is none) is worked by the guest
// from now on, producing the entity.
void Save(HarvestPointsInfo& ioInfo, HarvestType iType, int iGuestId, int iEntityId, int iIndex);
// Harvests and clears the guest's point of the kind at the index; oGold (decimal text) and
// oMaterial get what it paid (a point not yet ripe pays "0" and 0). A point of the index
// worked by another guest is left alone. False when the guest works no point there.
bool Remove(HarvestPointsInfo& ioInfo, HarvestType iType, int iIndex, int iGuestId,
            std::string& oGold, int& oMaterial);
// Pays the amounts to the player: gold above 0 as coins, material above 0 with its tip.
void Pay(const std::string& iGold, int iMaterial);

}  // namespace hx::harvest_records
