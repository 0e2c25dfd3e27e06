/*
 * Forwards calls from the data layer to the game's singletons and static helpers, so the caller
 * needs only the GameDataHost interface. Install registers one link object, which has to happen
 * before the data layer relies on these answers. The link declares no fields: a query reads the
 * subsystem at the moment of the call, so two calls can give different answers. Most methods pass
 * straight through; FinishedBuildIndex works out a count from the build steps, NewestHouseId
 * replaces a null house with 0, and OnFirstLogin builds an event.
 */
#include "core/GameDataLink.h"

#include <algorithm>

#include "core/NativeSupport.h"
#include "core/SaveNotice.h"
#include "economy/BuffController.h"
#include "economy/EarningController.h"
#include "net/ServerUtil.h"
#include "platform/QelSdk.h"
#include "progression/ArchivementMgr.h"
#include "progression/GuideManager.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/IslandController.h"
#include "world/WorldHouseController.h"

namespace hx {

void GameDataLink::Install() {
    // Built on the first call and kept until the program ends, so the pointer given to the host
    // stays valid; later calls hand over the same object.
    static GameDataLink link;
    GameDataHost::Install(&link);
}

bool GameDataLink::IsEventScene() const {
    return BuildingManager::Instance().isEventScene;
}

std::string GameDataLink::CurEventKey() const {
    return BuildingManager::Instance().CurEventKey;
}

int GameDataLink::CurEventID() const {
    return BuildingManager::Instance().CurEventID;
}

int GameDataLink::CurIslandId() const {
    return IslandController::Instance().GetCurIslandId();
}

int GameDataLink::NewestHouseId() const {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    // No newest house yields id 0, so the caller needs no pointer check.
    return house != nullptr ? house->HouseId : 0;
}

IslandData* GameDataLink::CurIslandData() const {
    return IslandController::Instance().GetCurIslandData(-1);
}

bool GameDataLink::IslandHouseIndex(int iHouseId, int& oIslandId, int& oIndex) const {
    return IslandController::Instance().GetIslandHouseIndex(iHouseId, oIslandId, oIndex);
}

int GameDataLink::FinishedBuildIndex(int iHouseId) const {
    // The house's block count: one past the last block its build steps cover (a step covers
    // several blocks, so the number of steps is not it).
    int blocks = -1;
    // Takes the highest end over all steps, so the row order does not matter: ranges 0-2 and 3-5
    // give 6. Rows with fewer than two range values are skipped, and a house without usable rows
    // yields -1.
    for (const auto& row : HouseController::GetTotalStepsByHouseId(iHouseId)) {
        if (row->StepRange.size() >= 2) {
            blocks = std::max(blocks, row->StepRange[1] + 1);
        }
    }
    return blocks;
}

GuideInfo* GameDataLink::GuideRecord() {
    // Hands out the address of the manager's own record, so writes through it change the live
    // tutorial state.
    return &GuideManager::Instance().GuideInfo;
}

void GameDataLink::ResaveGuideInfo(const engine::KeyValueStore& iStore) {
    GuideManager::Instance().ResaveGuideInfo(iStore);
}

void GameDataLink::OnFirstLogin() {
    QelSdkEvent payload;
    payload.version = NativeSupport::getClientVersionCode();
    QelSdk::logEvent("first_login", payload);
}

void GameDataLink::ReArchiveAll() {
    ArchivementMgr::ReArchiveAll();
}

void GameDataLink::AwakeAllWorkers() {
    BuffController::AwakeAllWorkers();
}

void GameDataLink::ClearCollectionBuff() {
    EarningController::Instance().ClearCollectionBuff();
}

void GameDataLink::AddCollectionBuff(int iBuffType, float iValue) {
    EarningController::Instance().AddCollectionBuffByType(iBuffType, iValue);
}

float GameDataLink::CollectionBuff(int iBuffType) const {
    return EarningController::Instance().GetCollectionBuff(iBuffType);
}

std::optional<engine::json::Document> GameDataLink::RemoteConfigByCfgId(
    const std::string& iCfgId) const {
    return ServerUtil::GetRemoteConfigByCfgId(iCfgId);
}

void GameDataLink::UploadErrorLog(const std::string& iText, int iType) {
    ServerUtil::UploadErrorLogToServer(iText, iType);
}

void GameDataLink::LogErrorEvent(const std::string& iEventId, const std::string& iText,
                                 int iUserLevel, const std::string& iGold, int iGem, int iType) {
    ServerUtil::LogErrorEvent(iEventId, iText, iUserLevel, iGold, iGem, iType);
}

std::string GameDataLink::UserMediaSource() const {
    return NativeSupport::getUserMediaSource();
}

void GameDataLink::UploadCloudData(const std::string& iText) {
    NativeSupport::upLoadCloudData(iText);
}

void GameDataLink::OnSaveOutcome(bool iSaved, const std::string& iReason) {
    SaveNotice::OnSaveOutcome(iSaved, iReason);
}

void GameDataLink::OnLoadRepairs(const std::vector<std::string>& iLines) {
    SaveNotice::TellRepairs(iLines);
}

}  // namespace hx
