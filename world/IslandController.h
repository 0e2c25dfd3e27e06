// Islands: which houses an island holds, the first and last of them, where a house lies, the
// current island, how many are unlocked, which comes next, the portal and the weather word. The
// island progress itself lives in the saved records.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ClassExtension.h"
#include "data/config/EntityData_HouseCfg.h"
#include "data/config/EntityData_IslandCfg.h"
#include "data/save/HouseBuildState.h"

namespace hx {

struct IslandData;

class IslandController : public ClassExtension {
  public:
    static IslandController& Instance();
    static void ResetInstance();

    const std::string Sunny = "Sunny";
    const std::string Rain = "Rain";
    const std::string Snow = "Snow";

    // The current island id; a record below 1001 (a new record holds 0) is raised to 1001,
    // with its highest island.
    int GetCurIslandId();
    // The saved data of the island (-1 = current), or nothing.
    IslandData* GetCurIslandData(int iIslandId);
    // The island's houses (normal houses only), ascending by id. An island that is not in the
    // table or has HouseNum 0 has none.
    std::vector<std::pair<int, std::shared_ptr<EntityData_HouseCfg>>> GetIslandContainHouses(
        int iIslandId) const;
    // The island's first and last house id (-1 = current island); -1 with an error line when
    // the island has no houses.
    int GetIslandMinHouseId(int iIslandId);
    int GetCurIslandMaxHouseId(int iIslandId);
    // The house to load for the island: min(MaxHouseId, the island's last house).
    int GetIslandBuildHouseId(int iIslandId);
    // Whether the island holds the house, and its 0-based position (-1 when not held). The
    // position is written through a pointer so this form never competes with the one below.
    bool GetIslandHouseIndex(int iHouseId, int iIslandId, int* oIndex) const;
    // The first island in table order holding the house, and the house's position in it;
    // false with both outputs -1 when none holds it.
    bool GetIslandHouseIndex(int iHouseId, int& oIslandId, int& oIndex) const;
    // How many of the island's houses have a saved state sharing a bit with the condition mask.
    int GetHousesByCondition(int iIslandId, int iCondition);
    int GetHousesByCondition(int iIslandId, HouseBuildState iCondition) {
        return GetHousesByCondition(iIslandId, static_cast<int>(iCondition));
    }
    bool IsCompleteIslandBuild(int iIslandId);
    // Configured island ids up to the highest unlocked one.
    int GetUnlockedIslandCnt();
    // The key after iCurIslandId in the map's order; iCurIslandId itself when there is none.
    static int GetNextIsland(
        int iCurIslandId,
        const std::vector<std::pair<int, std::shared_ptr<EntityData_IslandCfg>>>& iIslandData);
    // The island table in table order, for GetNextIsland.
    static std::vector<std::pair<int, std::shared_ptr<EntityData_IslandCfg>>> IslandTable();
    // Unlocks the island and makes its first house the house under construction; false when it
    // is unlocked already (or has no houses).
    bool UnlockIsland(int iIslandId);
    // The portal opens once a second island is unlocked.
    bool CanClickPartol();
    std::string GetCurIslandWeather();
    int GetIslandOfflineTimeById(int iIslandId) const {
        (void)iIslandId;
        return 0;
    }
    void SetCurIslandOfflineTime() {}

  private:
    static std::unique_ptr<IslandController> instance_;
};

}  // namespace hx
