/*
 * Computes figures about the player's best worker and the loaded house on demand and keeps no
 * state of its own. The house comes from the newest one in WorldHouseController and the saved
 * progress from HouseController; without a house the weight and the build fraction are 0.
 * HandleWorkerResources is the one method that acts on others, by raising an event.
 */
#include "world/BrickResourceManager.h"

#include <charconv>

#include "core/EventListenerManager.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "economy/EarningController.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/HouseManager.h"
#include "world/WorldHouseController.h"

namespace hx {

namespace {

// Strips the quotes at both ends and keeps those inside. For 12 wrapped in quotes, the first match
// is at 1 and the last at 2, so two characters remain; a string of nothing but quotes gives an
// empty one.
std::string TrimQuotes(std::string s) {
    const auto first = s.find_first_not_of('"');
    if (first == std::string::npos) {
        return "";
    }
    return s.substr(first, s.find_last_not_of('"') - first + 1);
}

}  // namespace

std::shared_ptr<EntityData_ManCfg> BrickResourceManager::GetMaxNormalWorkerCfg() {
    const int id = GameDataManager::Instance().GetGameData().playerInfo.MaxItemId();
    return EntityData_ManCfgMgr::Instance().GetDataByID(id);
}

std::string BrickResourceManager::GetLimitResources() {
    const auto row = GetMaxNormalWorkerCfg();
    return row != nullptr ? TrimQuotes(row->StorageLimit) : std::string();
}

double BrickResourceManager::GetCurrPerBrickWeight() {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr || house->Data == nullptr || house->Data->Total <= 0) {
        return 0.0;
    }
    const std::string weight = TrimQuotes(house->Data->Weight);
    double value = 0.0;
    // If the text does not start with a number, from_chars leaves value at 0 and so the result is
    // 0. A Weight of 250 over a Total of 100 gives 2.5 per brick.
    std::from_chars(weight.data(), weight.data() + weight.size(), value);
    return value / house->Data->Total;
}

int BrickResourceManager::GetCurrentBuildCountByIndex(const DogHouseController& iHouse,
                                                      int iBlockCount) {
    return HouseManager::CountBricks(iHouse, iBlockCount);
}

float BrickResourceManager::GetCurrentBuildPercent() {
    DogHouseController* house = BuildingManager::Instance().houseController();
    return house != nullptr ? GetCurrentBuildPercent(house->HouseId) : 0.0f;
}

float BrickResourceManager::GetCurrentBuildPercent(int iHouseId) {
    HouseInfo* info = HouseController::GetHouseInfo(iHouseId, true);
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (info == nullptr || house == nullptr) {
        return 0.0f;
    }
    const int blocks = house->BuildBlockCount();
    // Tested before the brick count, so a finished house gives 1 without counting.
    if (info->BuildIndex() >= blocks) {
        return 1.0f;
    }
    const int total = GetCurrentBuildCountByIndex(*house, blocks);
    if (total <= 0) {
        return 0.0f;
    }
    // Whole blocks below the current one plus the steps into it: 80 bricks below, a StepIndex of
    // 20 and a total of 200 give 0.5.
    const int built = GetCurrentBuildCountByIndex(*house, info->BuildIndex()) + info->StepIndex();
    return static_cast<float>(built) / static_cast<float>(total);
}

void BrickResourceManager::HandleWorkerResources(WorkerType iType, int iManId,
                                                 const std::string& iResourcesNum) {
    (void)iType;
    (void)iResourcesNum;
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr || house->CurBlockIndex() >= house->BuildBlockCount()) {
        return;
    }
    EventListenerManager::Instance().Trigger(
        "OnWorkBenchAnimation",
        {EventArg(EarningController::Instance().CalculateGoldPerWorkById(iManId))});
}

}  // namespace hx
