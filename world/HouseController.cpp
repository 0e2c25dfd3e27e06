/*
 * Works out which house is meant, reads its save record and build-step rows, and opens the panels
 * that follow a preview or a finished build. The shared state is currentHouseId and
 * canChangeMusic; some lookups replace an id of -1 with the player's highest house, others use
 * currentHouseId as it stands. Step lookups all start from GetTotalStepsByHouseId, so they agree
 * on the row order. PreviewHouse and PhotographHouse both branch on IsIslandsLastHouse, while
 * photograph stamps the earning time before its panel opens.
 */
#include "world/HouseController.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/LoadingController.h"
#include "core/PanelMarkers.h"
#include "core/TimeUtil.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_BuildingResStepReqCfgMgr.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "net/ServerUtil.h"
#include "platform/QelSdk.h"
#include "ui/UIPreviewLayerData.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/HouseManager.h"
#include "world/IslandController.h"
#include "world/WorldHouseController.h"

namespace hx {

namespace {

int UnlockedPoints(WorkerType iType, int iHouseId) {
    // The -1 is replaced by currentHouseId itself, which is still -1 before the first load;
    // GetLimitNumByType goes through GetCurrentHouseId and so gets the player's highest house
    // instead.
    return HouseManager::Instance().GetUnlockStepsByType(
        iType, iHouseId == -1 ? HouseController::currentHouseId : iHouseId);
}

// Logs through a plain instance, so lines carry "[HouseController]".
const HouseController& Log() {
    static HouseController logger;
    return logger;
}

}  // namespace

HouseController& HouseController::Instance() {
    static HouseController instance;
    return instance;
}

void HouseController::ResetStatics() {
    currentHouseId = -1;
    canChangeMusic = true;
}

void HouseController::SwitchMusic(const std::string& musicName) {
    AudioManager* audio = AudioManager::Instance();
    if (!canChangeMusic || audio == nullptr || musicName == audio->GetCurrentMusicClipName()) {
        return;
    }
    audio->PlayMusic(musicName, true, nullptr, nullptr, true, 1.0f);
}

int HouseController::GetCurrentHouseId() {
    if (currentHouseId == -1) {
        return GameDataManager::Instance().GetGameData().playerInfo.MaxHouseId();
    }
    return currentHouseId;
}

int HouseController::GetLimitNumByType(WorkerType iType) {
    return HouseManager::Instance().GetUnlockStepsByType(iType, GetCurrentHouseId());
}

int HouseController::GetUnlockedFishPoints(int iHouseId) {
    return UnlockedPoints(WorkerType::Fisher, iHouseId);
}

int HouseController::GetUnlockedFarmPoints(int iHouseId) {
    return UnlockedPoints(WorkerType::Farmer, iHouseId);
}

int HouseController::GetUnlockedTourPoints(int iHouseId) {
    return UnlockedPoints(WorkerType::Passenger, iHouseId);
}

HouseInfo* HouseController::GetHouseInfo(int iHouseId, bool isDefault) {
    GameData& data = GameDataManager::Instance().GetGameData();
    // When no saved event matches CurEventKey, the lookup falls through to the island record for
    // iHouseId. With isDefault false the event is not considered, even in the event scene.
    if (isDefault && BuildingManager::Instance().isEventScene) {
        if (EventDataInfo* event =
                data.playerInfo.GetEventDataByKey(BuildingManager::Instance().CurEventKey)) {
            return &event->GetHouseInfo();
        }
    }
    return data.islandInfo.GetHouse(iHouseId);
}

HouseInfo* HouseController::GetBuildingHouseInfo() {
    GameData& data = GameDataManager::Instance().GetGameData();
    // Inside the event scene the house under construction is the event's tower.
    if (BuildingManager::Instance().isEventScene) {
        if (EventDataInfo* event =
                data.playerInfo.GetEventDataByKey(BuildingManager::Instance().CurEventKey)) {
            return &event->GetHouseInfo();
        }
    }
    if (HouseInfo* info = data.islandInfo.GetHouse(data.playerInfo.MaxHouseId())) {
        return info;
    }
    // Reached when the island has no record for the player's highest house. The loop ends on the
    // table's final key; an empty table leaves -1 for the lookup.
    int last = -1;
    for (const auto& entry : EntityData_HouseCfgMgr::Instance().Dict()) {
        last = entry.first;
    }
    return data.islandInfo.GetHouse(last);
}

std::vector<std::shared_ptr<EntityData_BuildingResStepReqCfg>>
HouseController::GetTotalStepsByHouseId(int iHouseId) {
    std::vector<std::shared_ptr<EntityData_BuildingResStepReqCfg>> rows;
    for (const auto& [id, row] : EntityData_BuildingResStepReqCfgMgr::Instance().Dict()) {
        if (row && row->HouseID == iHouseId) {
            rows.push_back(row);
        }
    }
    // Callers depend on this order: the range search falls back to the first row, and ornament
    // steps are numbered by position.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a->ID < b->ID; });
    return rows;
}

std::shared_ptr<EntityData_BuildingResStepReqCfg>
HouseController::GetBuildingResStepReqCfgByHouseId(int iHouseId, int iBuildIndex) {
    // The loaded house supplies only the saved build index, while the rows come from iHouseId. The
    // house and its record are still required when iBuildIndex is given, so without them the
    // result is null in either case.
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        Log().E("GetBuildingResStepReqCfgByHouseId():GetNewestHouse Failed!!");
        return nullptr;
    }
    if (house->HouseInfo == nullptr) {
        Log().E("GetBuildingResStepReqCfgByHouseId():当前房间还未有建造信息!!(HouseId:{0})",
                iHouseId);
        return nullptr;
    }
    const auto rows = GetTotalStepsByHouseId(iHouseId);
    if (rows.empty()) {
        GameData& data = GameDataManager::Instance().GetGameData();
        ServerUtil::LogErrorEvent("3003001",
                                  "数据有问题， houseId 不存在 ： " + std::to_string(iHouseId),
                                  data.playerInfo.UserLevel(), data.playerInfo.GetAccumulateGold(),
                                  data.playerInfo.Gem(), 0);
        return nullptr;
    }
    const int index = iBuildIndex == -1 ? house->HouseInfo->BuildIndex() : iBuildIndex;
    // Both ends of a range count. With ranges 0-4 and 5-9, index 5 picks the second row, and index
    // 12 matches neither and gets the first. A row with fewer than two range values is passed over
    // here but can still be returned as that fallback, so callers must check the size of StepRange
    // before reading it.
    for (const auto& row : rows) {
        if (row->StepRange.size() >= 2 && row->StepRange[0] <= index &&
            index <= row->StepRange[1]) {
            return row;
        }
    }
    return rows.front();
}

std::shared_ptr<EntityData_BuildingResStepReqCfg> HouseController::GetCurrentBuildingResStepReqCfg(
    int iBuildIndex) {
    return GetBuildingResStepReqCfgByHouseId(currentHouseId, iBuildIndex);
}

int HouseController::GetCurrentBuildingIndex() {
    const auto row = GetCurrentBuildingResStepReqCfg(-1);
    if (row == nullptr || row->StepRange.size() < 2) {
        return 0;
    }
    // Both ends are included, hence the + 1: a range of 5 to 9 gives 9 - 5 + 1 = 5 blocks.
    return row->StepRange[1] - row->StepRange[0] + 1;
}

std::vector<int> HouseController::GetOrnamentUnlockStepList(int iHouseId) {
    const int id = iHouseId == -1 ? currentHouseId : iHouseId;
    std::vector<int> steps;
    int number = 0;
    // Rows without an ornament are counted too, since the number is the row's place in the whole
    // build. Rows with OrnamentID 0, 7, 0, 9 give the list 2, 4.
    for (const auto& row : GetTotalStepsByHouseId(id)) {
        ++number;
        if (row->OrnamentID > 0) {
            steps.push_back(number);
        }
    }
    return steps;
}

// The return value says whether some island lists the house; whether it is the last one goes into
// oLast. On a false return oLast is not written, so callers must check the result first.
bool HouseController::IsIslandsLastHouse(int iHouseId, const char* iCaller, bool& oLast) {
    int island = -1;
    int index = -1;
    if (!IslandController::Instance().GetIslandHouseIndex(iHouseId, island, index)) {
        Log().I("{0}():no island lists house {1}", iCaller, iHouseId);
        return false;
    }
    oLast = iHouseId == IslandController::Instance().GetCurIslandMaxHouseId(island);
    return true;
}

void HouseController::OpenIslandView() {
    UIMgr::OpenPanel("UIMergeLayer", PanelLevel::Common);
    UIMgr::OpenPanel("UIMenu", PanelLevel::Common);
}

void HouseController::PreviewHouse(int iHouseId) {
    UIMgr::CloseAllBut<IGuideLock>();
    // Loading is requested before the island check, so a house that no island lists is still
    // loaded and only the panels are left out. Opening those panels does not depend on the
    // callback, which just raises the guide event.
    LoadingController::Instance().PreviewHouse(
        iHouseId, [] { EventListenerManager::Instance().Trigger("GuidePreviewHouse"); });
    bool last = false;
    if (!IsIslandsLastHouse(iHouseId, "PreviewHouse", last)) {
        return;
    }
    if (last) {
        OpenIslandView();
        return;
    }
    auto data = std::make_shared<UIPreviewLayerData>();
    data->houseId = iHouseId;
    UIMgr::OpenPanel(kPreviewPanel, data, PanelLevel::Common);
}

void HouseController::PhotographHouse(int iHouseId) {
    bool last = false;
    if (!IsIslandsLastHouse(iHouseId, "PhotographHouse", last)) {
        return;
    }
    // This branch returns before CloseAllBut, so panels already open stay open under the island
    // view; PreviewHouse closes them in both cases.
    if (last) {
        OpenIslandView();
        return;
    }
    UIMgr::CloseAllBut<IGuideLock>();
    UIMgr::OpenPanel(kPhotographPanel, nullptr, PanelLevel::Common);
}

void HouseController::photograph() {
    GameData& data = GameDataManager::Instance().GetGameData();
    if (data.playerInfo.MaxHouseId() == ConstValue::MAX_HOUSE_ID) {
        return;
    }
    HouseInfo* info = GetBuildingHouseInfo();
    if (info == nullptr) {
        Log().E("photograph():no record of the house under construction");
        return;
    }
    const auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(info->HouseId());
    // A house without a config row gets a period of 0, which makes the stamp the current time.
    const float period = row != nullptr ? row->Period : 0.0f;
    // Moves the stamp back by one full period: a Period of 2 takes off 2 * 3600 = 7200, so a time
    // of 100000 is stored as 92800. Both sides become int before the subtraction, because a float
    // keeps only 24 significant bits and would round a large timestamp.
    info->LastEarnedTime(static_cast<int>(TimeUtil::GetTimeStamp(true)) -
                         static_cast<int>(period * 3600.0f));
    QelSdkEvent payload;
    payload.type = std::to_string(info->HouseId());
    QelSdk::logEvent("building_finish", payload);
    UIMgr::CloseAllBut<IGuideLock>();
    UIMgr::OpenPanel(kPhotographPanel, nullptr, PanelLevel::Common);
}

}  // namespace hx
