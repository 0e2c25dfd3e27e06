// The fishery of a house, as far as the build loop needs it for now: which fishing points of
// which house its blocks have unlocked. Fishing itself comes with the fishing subsystem.
#pragma once

#include <map>
#include <set>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hx {

class Fishery {
  public:
    static void InitFishery(int iHouseId, int iIndex, const glm::vec3& iPos,
                            const glm::quat& iRotation);
    static bool IsUnlocked(int iHouseId, int iIndex);
    static void Release();

  private:
    static inline std::map<int, std::set<int>> unlocked_;
};

}  // namespace hx
