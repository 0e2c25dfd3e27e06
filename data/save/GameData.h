// The root of the saved state: the eight records it holds (the ninth, the guide record, is
// held by GuideManager), their load or creation at start, the repairs and migrations run on
// every load, the save-all, the routed shop and merge board, the build state of each house
// and the museum collection buffs.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ClassExtension.h"
#include "data/config/EntityData_AvatarCfg.h"
#include "data/config/EntityData_achievementCfg.h"
#include "data/save/ExploreDataInfo.h"
#include "data/save/GuideInfo.h"
#include "data/save/HouseBuildState.h"
#include "data/save/IslandInfo.h"
#include "data/save/OtherDataInfo.h"
#include "data/save/PlayerDataInfo.h"
#include "data/save/ResourceStationDataInfo.h"
#include "data/save/ShopInfo.h"
#include "data/save/SpecialGuestInfo.h"
#include "data/save/WarPlatformInfo.h"

namespace hx {

class LoadRepair;

class GameData : public ClassExtension {
  public:
    GameData();

    // Saved records.
    PlayerDataInfo playerInfo;
    OtherDataInfo otherInfo;
    IslandInfo islandInfo;
    SpecialGuestInfo specialGuestInfo;
    ExploreDataInfo exploreDataInfo;
    ResourceStationDataInfo resourceStationDataInfo;

    // Run-time state (not saved).
    std::map<std::string, std::string> img_dic;
    bool isFirstLogin = false;
    bool isLoadKeyChar = false;
    bool isFinishedBuild = false;
    int goldBoxCloseCount = 0;
    int airDropCloseCount = 0;
    std::string GLOBAL_STREAMING_PATH;
    bool isEventFinishedBuild() const;
    void isEventFinishedBuild(bool v) { _isEventFinishedBuild = v; }

    // The nine storage keys, in save order.
    static std::vector<std::string> StorageKeys();

    // Loads or creates the save.
    void UnserializeData();
    void loadDataInfo();
    // How a save-all ends for its caller: handed to the store's writer (the frame goes on and
    // the outcome is reported when the write has finished), or stored on disk before it returns.
    enum class SaveWait { Background, Stored };
    // Writes the nine records and the first-login marker in one transaction, after the saves
    // made before it. False (with an error logged) when the store refuses the write (with
    // Stored: also when the write failed); nothing of it is then stored. Every outcome goes to
    // the data host (OnSaveOutcome), a background one once the store has collected it.
    bool SavePlayerDataInfo(SaveWait iWait = SaveWait::Background);

    void InitExploreData(std::optional<ExploreDataInfo> r);
    void InitWarPlatformInfo(std::optional<WarPlatformInfo> r);
    void InitShopInfo(std::optional<ShopInfo> r);
    void InitSpecialGuestInfo(std::optional<SpecialGuestInfo> r);
    void InitOtherInfo(std::optional<OtherDataInfo> r);
    void InitIslandInfo(std::optional<IslandInfo> r);
    void InitResourceStationDataInfo(std::optional<ResourceStationDataInfo> r);
    void InitGuideInfo(std::optional<GuideInfo> r);

    void ResetShopInfo(IslandData* iIslandData);
    void ResetIslandInfo();
    void ResetSpecialGuestInfo();
    void RefreshPlatformInfo();
    void ResetPlatformInfo();
    void RefreshIslandMergeItemInfo(IslandData* iIslandData);
    static PlatformUnitInfo* GetPlatformInfo(std::vector<PlatformUnitInfo>& iList, int iIndex);
    template <class Mgr>
    static std::vector<typename Mgr::KeyType> GetAllDataId() {
        std::vector<typename Mgr::KeyType> ids;
        for (const auto& entry : Mgr::Instance().Dict()) {
            ids.push_back(entry.first);
        }
        return ids;
    }

    void InitHouseBuildState();
    void ResetHouseBuildState();
    void SaveHouseState(int iHouseId, HouseBuildState iState);
    HouseBuildState GetHouseBuildState(int iHouseId) const;

    void RefreshCollectionsBuff();
    static bool IsAvatarIconExist(const std::string& iIconName,
                                  std::shared_ptr<EntityData_AvatarCfg>& oRow);
    static void FixedOldUserAvatarIconsData(AvatarIconsDataInfo& ioIcons);

    // Routed shop and merge board.
    ShopInfo* shopInfo();
    void shopInfo(const ShopInfo& v);
    WarPlatformInfo* GetMergeItemsInfo();
    WarPlatformInfo& warPlatform() { return warPlatformInfo; }

    // The gold one achievement step costs.
    std::string GetFinalBuildCost(const EntityData_achievementCfg& iRow);

    // The merge-board slot count of the player's level (GridNum of its player-level row).
    static int GetGridNum();
    // Adds the missing slots 0..count-1 (ItemId -1); with iEmpty every slot is emptied.
    static void AddMissingSlots(WarPlatformInfo& ioBoard, int iCount, bool iEmpty);
    // Keeps the first slot of each index 0..GridNum-1 and drops the others (indexes past the
    // level's slot count, negative or repeated), after keeping the stored text of the record
    // (iRecordKey) that holds the board. The number of slots dropped.
    static std::size_t FitBoardToGrid(WarPlatformInfo& ioBoard, const std::string& iRecordKey,
                                      const std::string& iWhich);

  private:
    // Load repairs of the player record: a level below the table's lowest, negative counters
    // and currencies, spirit outside 0..maximum, amounts that are not whole decimals, and the
    // same checks over the events' records.
    void ClampPlayerValues();
    // The checks of a shop's units: one unit per worker, indexes, counts and prices in range.
    static void CheckShopUnits(LoadRepair& ioRepair, ShopInfo& ioShop, const std::string& iWhich);
    // The checks of the island record's islands and houses (gold, offline gold, shops, build
    // indexes within each house's blocks, reserved jobs).
    void CheckIslandValues(IslandInfo& ioIslands);
    // A highest house that is missing from the player record or is no house of the tables is
    // taken from the island record's build progress.
    void CheckMaxHouseId();
    // The house the island record's build progress shows the player at: the one after the
    // last finished house, or a later one with bricks laid (-1 when none shows any).
    int HouseFromBuildProgress();
    // Before a first start's defaults: the records present are kept under backup keys.
    void KeepRecordsBeforeFirstStart();

    WarPlatformInfo warPlatformInfo;
    ShopInfo _shopInfo;
    bool _isEventFinishedBuild = false;
    // The store holds a save of this player (read at load or written since); shared with the
    // outcomes of background saves, which may come after this object has gone.
    std::shared_ptr<bool> _saveOnDisk = std::make_shared<bool>(false);
    std::map<int, HouseBuildState> _buildStatus;
};

}  // namespace hx
