// The running game as the saved state sees it: answers GameDataHost's questions from the house
// scene registry, the island and house queries, the tutorial, the earnings, the server client
// and the platform. Installed once at start-up (and by tests that run the game's subsystems).
#pragma once

#include "data/host/GameDataHost.h"

namespace hx {

class GameDataLink : public GameDataHost {
  public:
    // Installs the game's link as the data layer's host (idempotent).
    static void Install();

    bool IsEventScene() const override;
    std::string CurEventKey() const override;
    int CurEventID() const override;
    int CurIslandId() const override;
    IslandData* CurIslandData() const override;
    int NewestHouseId() const override;

    bool IslandHouseIndex(int iHouseId, int& oIslandId, int& oIndex) const override;
    int FinishedBuildIndex(int iHouseId) const override;

    GuideInfo* GuideRecord() override;
    void ResaveGuideInfo(const engine::KeyValueStore& iStore) override;

    void OnFirstLogin() override;
    void ReArchiveAll() override;
    void AwakeAllWorkers() override;
    void ClearCollectionBuff() override;
    void AddCollectionBuff(int iBuffType, float iValue) override;
    float CollectionBuff(int iBuffType) const override;

    std::optional<engine::json::Document> RemoteConfigByCfgId(
        const std::string& iCfgId) const override;
    void UploadErrorLog(const std::string& iText, int iType) override;
    void LogErrorEvent(const std::string& iEventId, const std::string& iText, int iUserLevel,
                       const std::string& iGold, int iGem, int iType) override;
    std::string UserMediaSource() const override;
    void UploadCloudData(const std::string& iText) override;
    void OnSaveOutcome(bool iSaved, const std::string& iReason) override;
    void OnLoadRepairs(const std::vector<std::string>& iLines) override;
};

}  // namespace hx
