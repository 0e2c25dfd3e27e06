// What the saved state needs of the running game: which scene and island the values route to,
// the house and island queries of its migrations, and the reports, analytics and buffs that
// loading and saving feed. The data layer sits below the game's subsystems, so it asks through
// this interface; the game installs its implementation at start-up (GameDataLink). Until one is
// installed the defaults describe a game that is not running: the normal scene, the initial
// island, no reports sent.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/json/Document.h"

namespace engine {
class KeyValueStore;
}

namespace hx {

struct GuideInfo;
struct IslandData;

class GameDataHost {
  public:
    virtual ~GameDataHost() = default;

    // The host in force: the installed one, else the built-in defaults.
    static GameDataHost& Current();
    // Installs a host (nullptr restores the defaults). The caller keeps ownership.
    static void Install(GameDataHost* iHost);

    // While a save writes the records, every value routes to the normal island's records.
    // Nested scopes are counted.
    class NormalSceneScope {
      public:
        NormalSceneScope();
        ~NormalSceneScope();
        NormalSceneScope(const NormalSceneScope&) = delete;
        NormalSceneScope& operator=(const NormalSceneScope&) = delete;
    };
    // Whether routed values go to the running event's records now.
    static bool RoutesToEvent();

    // The first island (ConstValue::INITIAL_ISLAND_ID, which sits above this header).
    static constexpr int kInitialIslandId = 1001;

    // Scene and island.
    virtual bool IsEventScene() const { return false; }
    virtual std::string CurEventKey() const { return {}; }
    virtual int CurEventID() const { return 0; }
    virtual int CurIslandId() const { return kInitialIslandId; }
    virtual IslandData* CurIslandData() const { return nullptr; }
    // The id of the loaded house scene, 0 while none is loaded.
    virtual int NewestHouseId() const { return 0; }

    // Queries of the island migration: the island and position of a house; the build index at
    // which a house reads finished (-1 when the house is unknown).
    virtual bool IslandHouseIndex(int iHouseId, int& oIslandId, int& oIndex) const;
    virtual int FinishedBuildIndex(int iHouseId) const;

    // The tutorial record, which the tutorial owns for the whole run (the defaults keep one of
    // their own, so a save without the game still writes every record).
    virtual GuideInfo* GuideRecord();
    virtual void ResaveGuideInfo(const engine::KeyValueStore& iStore);

    // Side effects of loading and of record changes.
    virtual void OnFirstLogin() {}
    virtual void ReArchiveAll() {}
    virtual void AwakeAllWorkers() {}
    virtual void ClearCollectionBuff() {}
    virtual void AddCollectionBuff(int iBuffType, float iValue);
    virtual float CollectionBuff(int iBuffType) const;

    // Server and platform.
    virtual std::optional<engine::json::Document> RemoteConfigByCfgId(
        const std::string& iCfgId) const;
    virtual void UploadErrorLog(const std::string& iText, int iType);
    virtual void LogErrorEvent(const std::string& iEventId, const std::string& iText,
                               int iUserLevel, const std::string& iGold, int iGem, int iType);
    virtual std::string UserMediaSource() const { return {}; }
    virtual void UploadCloudData(const std::string& iText);

    // What a load found damaged or repaired in the save (one line per finding, "<record>:
    // <what>"), once per load that found any, so the player can be told.
    virtual void OnLoadRepairs(const std::vector<std::string>& iLines) { (void)iLines; }

    // Every save-all's outcome: saved, or not with the reason (the store's words).
    virtual void OnSaveOutcome(bool iSaved, const std::string& iReason) {
        (void)iSaved;
        (void)iReason;
    }
};

}  // namespace hx
