// The fishery of the current house: which fishing points the built blocks have unlocked (by
// house), and the fishing points of the loaded house with their fishers. Fishers are assigned to
// a point by the dispatch panel and recalled from it; at house load the fishers of the saved
// records come back to their points.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "spots/FishPoint.h"
#include "spots/WorkPlaces.h"

namespace hx {

class Fishery : public WorkPlaces {
  public:
    Fishery() : WorkPlaces(WorkerType::Fisher, HarvestType::Fish) {}

    // The fishery of the loaded house, none before its first point unlocks.
    static Fishery* Instance();
    static void InitFishery(int iHouseId, int iIndex, const glm::vec3& iPos,
                            const glm::quat& iRotation);
    static bool IsUnlocked(int iHouseId, int iIndex);
    static void Release();

    // The point of the index, none when it is not built.
    FishPoint* GetFishPoint(int iIndex) const;
    // The indexes of the built points.
    std::vector<int> FishPointIds() const { return PlaceIndexes(); }

  protected:
    WorkPlace* MakePlace(engine::GameObject& iObject) override;
    const char* PlaceName() const override { return "FishPoint"; }

  private:
    static inline std::map<int, std::set<int>> unlocked_;
    static inline std::unique_ptr<Fishery> instance_;
};

}  // namespace hx
