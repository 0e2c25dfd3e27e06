// Questions about houses and their build progress: the current house, house records, build-step
// rows and the finished-house photo step. Every operation works on the statics, so any instance
// serves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ClassExtension.h"
#include "data/config/EntityData_BuildingResStepReqCfg.h"
#include "data/save/WorkerType.h"

namespace hx {

class HouseInfo;

class HouseController : public ClassExtension {
  public:
    // The house loaded for play or preview; -1 before the first load.
    static inline int currentHouseId = -1;
    static inline bool canChangeMusic = true;

    static HouseController& Instance();
    // Back to the start values (tests).
    static void ResetStatics();

    // currentHouseId, or the player's house under construction while it is -1.
    static int GetCurrentHouseId();
    // The island record's house of that id; with isDefault in the event scene the event's house.
    static HouseInfo* GetHouseInfo(int iHouseId, bool isDefault);
    // How many work places of the kind (tour spots, farm blocks, else fishing points) the current
    // house has unlocked: its built blocks of that kind; for another house, the entries of its
    // place list once it is completed.
    static int GetLimitNumByType(WorkerType iType);
    // The house under construction (in the event scene the event's tower), else the record of
    // the house table's last id.
    static HouseInfo* GetBuildingHouseInfo();
    // Every build-step row of the house, in the table's key order.
    static std::vector<std::shared_ptr<EntityData_BuildingResStepReqCfg>> GetTotalStepsByHouseId(
        int iHouseId);
    // The row whose StepRange holds the build index (-1: the loaded house's saved index), else
    // the house's first row; none (with an error) without a loaded house, record or rows.
    static std::shared_ptr<EntityData_BuildingResStepReqCfg> GetBuildingResStepReqCfgByHouseId(
        int iHouseId, int iBuildIndex);
    static std::shared_ptr<EntityData_BuildingResStepReqCfg> GetCurrentBuildingResStepReqCfg(
        int iBuildIndex);
    // Blocks in the current step (last - first + 1); 0 without a row.
    static int GetCurrentBuildingIndex();
    // How many fishing points, farm blocks or tour spots the house's build has unlocked (-1:
    // the current house).
    static int GetUnlockedFishPoints(int iHouseId);
    static int GetUnlockedFarmPoints(int iHouseId);
    static int GetUnlockedTourPoints(int iHouseId);
    // 1-based numbers of the house's rows that grant an ornament (-1: the current house).
    static std::vector<int> GetOrnamentUnlockStepList(int iHouseId);
    static constexpr const char* kPreviewPanel = "UIPreviewLayer";
    static constexpr const char* kPhotographPanel = "UIPhotographLayer";

    // Closes the panels (guide locks stay) and loads the house for viewing (after the load:
    // "GuidePreviewHouse"); then the island's last house opens the merge board and the menu,
    // any other the preview panel with the house's id. A house no island lists opens nothing.
    static void PreviewHouse(int iHouseId);
    // Run by the loading sequence after a finished house was loaded for play: the island's last
    // house opens the merge board and the menu, any other closes the panels (guide locks stay)
    // and opens the photo panel. Unlike photograph it leaves the house's harvest time alone, so
    // a restart does not make the finished house's yield ready again.
    static void PhotographHouse(int iHouseId);
    // Plays the music while music changes are allowed and it is not the music now asked for.
    static void SwitchMusic(const std::string& musicName);
    // Run when the house is finished: stamps the house under construction's last earned time so
    // its first harvest period counts as elapsed, logs "building_finish", closes the panels
    // (guide locks stay) and opens the photo panel. Nothing after the game's last house.
    static void photograph();

  private:
    // Whether the house is its island's last one; false, with an info line, when no island
    // lists the house.
    static bool IsIslandsLastHouse(int iHouseId, const char* iCaller, bool& oLast);
    // The island view an island's last house opens instead of the preview or photo: the merge
    // board and the menu.
    static void OpenIslandView();
};

}  // namespace hx
