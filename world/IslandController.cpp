/*
 * Works out which houses belong to which island from the configuration tables, and reads and
 * advances the island progress in the saved records. GetIslandContainHouses deals the sorted
 * normal houses out to the islands by their HouseNum, and the first, last, position and completion
 * queries build on that list, which is computed anew at each call. GetCurIslandId and
 * GetCurIslandData cope with having no record, while the other progress methods use GetGameData
 * directly. UnlockIsland moves the highest island, the highest house and that house's build state
 * together.
 */
#include "world/IslandController.h"

#include <algorithm>

#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_IslandCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"

namespace hx {

std::unique_ptr<IslandController> IslandController::instance_;

IslandController& IslandController::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<IslandController>();
    }
    return *instance_;
}

// Destroys the object, so references obtained from Instance() earlier must not be used again; the
// next Instance() call creates a new one.
void IslandController::ResetInstance() {
    instance_.reset();
}

// This getter may write to the record. Without a record it returns the initial island and stores
// nothing.
int IslandController::GetCurIslandId() {
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr) {
        return ConstValue::INITIAL_ISLAND_ID;
    }
    OtherDataInfo& other = data->otherInfo;
    // Both ids are set together so the highest island cannot end up below the current one after
    // the correction.
    if (other.IslandId < ConstValue::INITIAL_ISLAND_ID) {
        other.IslandId = ConstValue::INITIAL_ISLAND_ID;
        other.MaxIslandId = ConstValue::INITIAL_ISLAND_ID;
    }
    return other.IslandId;
}

IslandData* IslandController::GetCurIslandData(int iIslandId) {
    // Called even when an explicit id is given, so a record with too low an island id is corrected
    // on that path too.
    const int current = GetCurIslandId();
    const int id = iIslandId == -1 ? current : iIslandId;
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr) {
        return nullptr;
    }
    auto found = data->islandInfo.DicIslandData.find(id);
    // The pointer leads into the record itself: changes made through it alter the saved data, and
    // it is valid only as long as the entry exists.
    return found == data->islandInfo.DicIslandData.end() ? nullptr : &found->second;
}

std::vector<std::pair<int, std::shared_ptr<EntityData_HouseCfg>>>
IslandController::GetIslandContainHouses(int iIslandId) const {
    std::vector<std::pair<int, std::shared_ptr<EntityData_HouseCfg>>> normal;
    for (const auto& [id, row] : EntityData_HouseCfgMgr::Instance().Dict()) {
        if (row && row->Tag == ConstValue::NORMAL_HOUSE_TAG) {
            normal.emplace_back(id, row);
        }
    }
    // The split below goes by position, so the houses must be in id order whatever order the table
    // delivers them in.
    std::sort(normal.begin(), normal.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // The island takes the HouseNum houses after those of the islands before it. An island not
    // in the table, or with no (or a negative) HouseNum, holds none.
    int skip = 0;
    // Example: with HouseNum 3 for the first island and 4 for the second, the second gets a skip
    // of 3 and a count of 4, hence positions 3 to 6.
    int count = 0;
    bool found = false;
    for (const auto& [id, row] : EntityData_IslandCfgMgr::Instance().Dict()) {
        if (!row) {
            continue;
        }
        if (id == iIslandId) {
            count = std::max(0, row->HouseNum);
            found = true;
            break;
        }
        // A negative HouseNum counts as 0; otherwise it would pull the start of later islands back
        // into houses already given out.
        skip += std::max(0, row->HouseNum);
    }
    std::vector<std::pair<int, std::shared_ptr<EntityData_HouseCfg>>> result;
    if (!found) {
        return result;
    }
    // The bound on normal.size() covers islands that claim more houses than exist: the list is
    // then shorter, or empty when skip is already past the end.
    for (std::size_t i = static_cast<std::size_t>(skip);
         i < normal.size() && static_cast<int>(result.size()) < count; ++i) {
        result.push_back(normal[i]);
    }
    return result;
}

int IslandController::GetIslandMinHouseId(int iIslandId) {
    const int id = iIslandId == -1 ? GetCurIslandId() : iIslandId;
    const auto houses = GetIslandContainHouses(id);
    if (houses.empty()) {
        E("GetIslandMinHouseId():岛屿的房屋信息有问题(id:{0})", id);
        return -1;
    }
    // The list is ascending, so its front is the lowest id and, in the method below, its back the
    // highest.
    return houses.front().first;
}

int IslandController::GetCurIslandMaxHouseId(int iIslandId) {
    const int id = iIslandId == -1 ? GetCurIslandId() : iIslandId;
    const auto houses = GetIslandContainHouses(id);
    if (houses.empty()) {
        E("GetCurIslandMaxHouseId():岛屿的房屋信息有问题(id:{0})", id);
        return -1;
    }
    return houses.back().first;
}

// With a MaxHouseId of 12 and a last house of 8 the result is 8. An island without houses gives
// -1, as the minimum then picks the error value.
int IslandController::GetIslandBuildHouseId(int iIslandId) {
    const int maxHouse = GameDataManager::Instance().GetGameData().playerInfo.MaxHouseId();
    return std::min(maxHouse, GetCurIslandMaxHouseId(iIslandId));
}

bool IslandController::GetIslandHouseIndex(int iHouseId, int iIslandId, int* oIndex) const {
    const auto houses = GetIslandContainHouses(iIslandId);
    for (std::size_t i = 0; i < houses.size(); ++i) {
        if (houses[i].first == iHouseId) {
            if (oIndex != nullptr) {
                *oIndex = static_cast<int>(i);
            }
            return true;
        }
    }
    if (oIndex != nullptr) {
        *oIndex = -1;
    }
    return false;
}

// Each miss sets oIndex to -1 and the first hit leaves the right position in it, so only oIslandId
// remains to be filled in. Every island tried rebuilds its house list.
bool IslandController::GetIslandHouseIndex(int iHouseId, int& oIslandId, int& oIndex) const {
    for (const auto& [id, row] : EntityData_IslandCfgMgr::Instance().Dict()) {
        if (GetIslandHouseIndex(iHouseId, id, &oIndex)) {
            oIslandId = id;
            return true;
        }
    }
    oIslandId = -1;
    oIndex = -1;
    return false;
}

int IslandController::GetHousesByCondition(int iIslandId, int iCondition) {
    GameData& data = GameDataManager::Instance().GetGameData();
    int n = 0;
    for (const auto& [id, row] : GetIslandContainHouses(iIslandId)) {
        // A house without a saved entry matches no condition, and its build state is not asked
        // for.
        if (data.islandInfo.GetHouse(id) == nullptr) {
            continue;
        }
        if ((static_cast<int>(data.GetHouseBuildState(id)) & iCondition) != 0) {
            ++n;
        }
    }
    return n;
}

// Houses without a saved entry are absent from the left side but present on the right, so they
// keep the island incomplete. An island with no houses compares 0 with 0 and counts as complete.
bool IslandController::IsCompleteIslandBuild(int iIslandId) {
    return GetHousesByCondition(iIslandId, HouseBuildState::completed) ==
           static_cast<int>(GetIslandContainHouses(iIslandId).size());
}

// Counts by comparing ids: islands 1001 to 1003 with a highest of 1002 give 2. This relies on
// later islands having larger ids.
int IslandController::GetUnlockedIslandCnt() {
    const int maxIsland = GameDataManager::Instance().GetGameData().otherInfo.MaxIslandId;
    int n = 0;
    for (const auto& [id, row] : EntityData_IslandCfgMgr::Instance().Dict()) {
        if (id <= maxIsland) {
            ++n;
        }
    }
    return n;
}

// Goes by the order of the list, not by the size of the ids. An id that is not in the list also
// comes back unchanged, so a result equal to the argument means there is nothing to move on to.
int IslandController::GetNextIsland(
    int iCurIslandId,
    const std::vector<std::pair<int, std::shared_ptr<EntityData_IslandCfg>>>& iIslandData) {
    bool seen = false;
    for (const auto& [id, row] : iIslandData) {
        if (seen && id != iCurIslandId) {
            return id;
        }
        if (id == iCurIslandId) {
            seen = true;
        }
    }
    return iCurIslandId;
}

std::vector<std::pair<int, std::shared_ptr<EntityData_IslandCfg>>> IslandController::IslandTable() {
    std::vector<std::pair<int, std::shared_ptr<EntityData_IslandCfg>>> table;
    for (const auto& [id, row] : EntityData_IslandCfgMgr::Instance().Dict()) {
        // Null rows are kept, so a user of the table has to check the pointer.
        table.emplace_back(id, row);
    }
    return table;
}

bool IslandController::UnlockIsland(int iIslandId) {
    GameData& data = GameDataManager::Instance().GetGameData();
    // Islands at or below the highest one are refused, so progress never moves backwards here.
    if (data.otherInfo.MaxIslandId >= iIslandId) {
        return false;
    }
    // An island without houses would make -1 the house under construction; refuse it.
    const int first = GetIslandMinHouseId(iIslandId);
    if (first < 0) {
        return false;
    }
    // The writes come after both checks, so a refusal leaves the record untouched. IslandId is not
    // changed: unlocking an island does not make it the current one.
    data.otherInfo.MaxIslandId = iIslandId;
    data.playerInfo.MaxHouseId(first);
    data.SaveHouseState(first, HouseBuildState::building);
    return true;
}

bool IslandController::CanClickPartol() {
    return GameDataManager::Instance().GetGameData().otherInfo.MaxIslandId >
           ConstValue::INITIAL_ISLAND_ID;
}

std::string IslandController::GetCurIslandWeather() {
    // Reads the stored id without the correction GetCurIslandId makes, so a record still holding 0
    // takes the default case.
    switch (GameDataManager::Instance().GetGameData().otherInfo.IslandId) {
        case 1001:
            return Sunny;
        case 1002:
            return Rain;
        case 1003:
            return Snow;
        default:
            return "";
    }
}

}  // namespace hx
