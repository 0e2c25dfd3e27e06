// Build achievements as far as the saved state and the build panels need them: re-applying
// every island's achievements, the gold multiplier of one achievement, the next achievement of
// a house, the gold it needs and its award.
#pragma once

#include <optional>
#include <string>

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
    // The first achievement of the house (table order) that its build index has not reached,
    // -1 without one.
    static int GetFirstCanArchiveID(int iHouseId);
    // Whether the house's next step can be claimed: false for a house beyond the current
    // house; otherwise the first achievement its build index has not reached exists and is not
    // yet claimed (a claimed one is being built).
    static bool CanGetArchivement(int iHouseId);
    // The house's last achievement (table order); -1 for a negative id, a house beyond the
    // player's highest house, or a house without achievements. Least form for the ad coins.
    static int GetLastArchiveID(int iHouseId);
    // The final build cost of the current house's first achievement not yet reached; none
    // without one.
    static std::optional<std::string> GetCurNeedGold();
    // Records a reached achievement where the player's values route to and applies its gold
    // multiplier (once).
    static void ArchiveAward(int iAchieveId);
    // Awards the current house's first achievement not yet reached, for free (the super
    // builder builds its step); nothing without one.
    static void AchieveNewest();
};

}  // namespace hx
