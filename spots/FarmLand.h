// The farm land of the current house: which farm places the built blocks have unlocked (by
// house), and the farm blocks of the loaded house with their farmers. Farmers are assigned to a
// block by the dispatch panel and recalled from it; at house load the farmers of the saved
// records come back to their blocks.
#pragma once

#include <map>
#include <memory>
#include <set>

#include <glm/glm.hpp>

#include "spots/FarmBlock.h"
#include "spots/WorkPlaces.h"

namespace hx {

class FarmLand : public WorkPlaces {
  public:
    FarmLand() : WorkPlaces(WorkerType::Farmer, HarvestType::Farm) {}

    // The farm of the loaded house, none before its first block unlocks.
    static FarmLand* Instance();
    // Unlocks farm place iIndex of the house (iPos: the block's position in the event scene) and,
    // for the loaded house, builds its block.
    static void InitFarmLand(int iHouseId, int iIndex, const glm::vec3& iPos);
    static bool IsUnlocked(int iHouseId, int iIndex);
    static int UnlockedCount(int iHouseId);
    // Forgets every unlocked place and the farm (house released, tests).
    static void Release();

    // The block of the index, none when it is not built.
    FarmBlock* GetFarmBlockByIndex(int iIndex) const;

  protected:
    WorkPlace* MakePlace(engine::GameObject& iObject) override;
    const char* PlaceName() const override { return "FarmBlock"; }

  private:
    static inline std::map<int, std::set<int>> unlocked_;
    static inline std::unique_ptr<FarmLand> instance_;
};

}  // namespace hx
