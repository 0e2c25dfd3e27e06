// The farm land of a house, as far as the build loop needs it for now: which farm places of
// which house its blocks have unlocked. The farm itself (plots, crops, harvest) comes with the
// farming subsystem.
#pragma once

#include <map>
#include <set>

#include <glm/glm.hpp>

namespace hx {

class FarmLand {
  public:
    // Unlocks farm place iIndex of the house (iPos: the block's position in the event scene).
    static void InitFarmLand(int iHouseId, int iIndex, const glm::vec3& iPos);
    static bool IsUnlocked(int iHouseId, int iIndex);
    static int UnlockedCount(int iHouseId);
    // Forgets every unlocked place (house released, tests).
    static void Release();

  private:
    static inline std::map<int, std::set<int>> unlocked_;
};

}  // namespace hx
