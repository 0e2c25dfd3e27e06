// The tour spots of a house, as far as the build loop needs it for now: which spots are unlocked
// and where they stand (the house's "wayPoints/TourSpot" markers). Touring itself (passengers,
// check-in work) comes with the touring subsystem.
#pragma once

#include <map>

#include <glm/glm.hpp>

namespace engine {
class Transform;
}

namespace hx {

class TourSpotController {
  public:
    static TourSpotController& Instance();
    static void ResetInstance();

    // Unlocks spot iIndex of the house at the marker's position.
    void InitTourSpotByIndex(int iHouseId, int iIndex, engine::Transform* iSpot);
    // Gives the unlocked spots their workers (none until touring exists); counts the calls.
    void AssignedWorkers();
    // Forgets every spot.
    void Clear();

    bool IsUnlocked(int iHouseId, int iIndex) const;
    // Where spot iIndex of the house stands; the origin for a spot not unlocked.
    glm::vec3 GetTourSpotByIndex(int iHouseId, int iIndex) const;
    int AssignCalls() const { return _assignCalls; }
    const std::map<std::pair<int, int>, glm::vec3>& Spots() const { return _spots; }

  private:
    std::map<std::pair<int, int>, glm::vec3> _spots;
    int _assignCalls = 0;
};

}  // namespace hx
