#include "progression/ArchivementMgr.h"

#include <algorithm>

#include "data/config/EntityData_achievementCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "world/HouseController.h"
#include "world/IslandController.h"

namespace hx {

void ArchivementMgr::ReArchiveAll() {
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr) {
        return;
    }
    IslandController& islands = IslandController::Instance();
    const int maxHouseId = data->playerInfo.MaxHouseId();
    for (auto& [islandId, island] : data->islandInfo.DicIslandData) {
        island.ArchiveDic.clear();
        island.GoldBuffAchieve = 1.0f;
        const auto houses = islands.GetIslandContainHouses(islandId);
        if (houses.empty()) {
            continue;
        }
        const int limit = std::min(houses.back().first, maxHouseId);
        for (const auto& [id, row] : EntityData_achievementCfgMgr::Instance().Dict()) {
            if (!row) {
                continue;
            }
            bool onIsland = false;
            for (const auto& house : houses) {
                onIsland = onIsland || house.first == row->HouseID;
            }
            if (!onIsland || row->HouseID > limit) {
                continue;
            }
            bool reached = row->HouseID < limit;
            if (!reached) {
                HouseInfo* house = data->islandInfo.GetHouse(row->HouseID);
                reached = house != nullptr && house->BuildIndex() >= row->Condition;
            }
            if (reached) {
                island.ArchiveDic[id] = 1;
                island.GoldBuffAchieve *= 1.0f + row->GoldBuff;
            }
        }
    }
}

void ArchivementMgr::AddGoldBuff(int iAchieveId) {
    GameData* data = GameDataManager::Instance().FindGameData();
    auto row = EntityData_achievementCfgMgr::Instance().GetDataByID(iAchieveId);
    if (data == nullptr || row == nullptr) {
        return;
    }
    PlayerDataInfo& player = data->playerInfo;
    player.SetGoldBuffAchieve(player.GetGoldBuffAchieve() * (1.0f + row->GoldBuff));
}

int ArchivementMgr::GetFirstCanArchiveID(int iHouseId) {
    GameData* data = GameDataManager::Instance().FindGameData();
    const HouseInfo* house = data != nullptr ? data->islandInfo.GetHouse(iHouseId) : nullptr;
    const int built = house != nullptr ? house->BuildIndex() : 0;
    for (const auto& [id, row] : EntityData_achievementCfgMgr::Instance().Dict()) {
        if (row != nullptr && row->HouseID == iHouseId && row->Condition > built) {
            return id;
        }
    }
    return -1;
}

bool ArchivementMgr::CanGetArchivement(int iHouseId) {
    if (iHouseId > HouseController::currentHouseId) {
        return false;
    }
    const int id = GetFirstCanArchiveID(iHouseId);
    GameData* data = GameDataManager::Instance().FindGameData();
    const std::map<int, int>* claimed = data != nullptr ? data->playerInfo.AchieveDic() : nullptr;
    if (id == -1 || claimed == nullptr) {
        return false;
    }
    auto it = claimed->find(id);
    return it == claimed->end() || it->second <= 0;
}

int ArchivementMgr::GetLastArchiveID(int iHouseId) {
    GameData* data = GameDataManager::Instance().FindGameData();
    if (iHouseId < 0 || (data != nullptr && iHouseId > data->playerInfo.MaxHouseId())) {
        return -1;
    }
    int last = -1;
    for (const auto& [id, row] : EntityData_achievementCfgMgr::Instance().Dict()) {
        if (row != nullptr && row->HouseID == iHouseId) {
            last = id;
        }
    }
    return last;
}

std::optional<std::string> ArchivementMgr::GetCurNeedGold() {
    GameData* data = GameDataManager::Instance().FindGameData();
    auto row = EntityData_achievementCfgMgr::Instance().GetDataByID(
        GetFirstCanArchiveID(HouseController::currentHouseId));
    if (data == nullptr || row == nullptr) {
        return std::nullopt;
    }
    return data->GetFinalBuildCost(*row);
}

void ArchivementMgr::AchieveNewest() {
    const int id = GetFirstCanArchiveID(HouseController::currentHouseId);
    if (id != -1) {
        ArchiveAward(id);
    }
}

void ArchivementMgr::ArchiveAward(int iAchieveId) {
    GameData* data = GameDataManager::Instance().FindGameData();
    auto row = EntityData_achievementCfgMgr::Instance().GetDataByID(iAchieveId);
    if (data == nullptr || row == nullptr) {
        return;
    }
    std::map<int, int>* reached = data->playerInfo.AchieveDic();
    if (reached == nullptr || reached->count(iAchieveId) != 0) {
        return;
    }
    (*reached)[iAchieveId] = 1;
    AddGoldBuff(iAchieveId);
}

}  // namespace hx
