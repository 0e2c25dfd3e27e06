// Build achievements as far as the saved state needs them: re-applying every island's
// achievements and the gold multiplier of one achievement.
#pragma once

namespace hx {

class ArchivementMgr {
  public:
    // For every island record: empties its ArchiveDic, sets its GoldBuffAchieve to 1 and
    // re-applies the achievements of the island's houses up to the lower of the island's last
    // house and the player's MaxHouseId (an achievement counts when its house is below that
    // limit, or is the limit and its Condition is reached by the house's BuildIndex).
    static void ReArchiveAll();
    // Multiplies the player's routed achievement multiplier by (1 + the row's GoldBuff).
    static void AddGoldBuff(int iAchieveId);
};

}  // namespace hx
