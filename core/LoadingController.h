// Loads a house scene behind the full-screen loading panel and decides what happens when the
// panel closes: the house under construction on the current island (start, restart, return
// home), a preview of another house, or a timed event's house. The first load also preloads the
// next workers' and panels' assets. Every regular load logs in to the game server (not awaited:
// a failed login leaves the game offline) and the clock is paused until the panel closes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ClassExtension.h"
#include "net/EventRankData.h"

namespace engine {
class AssetLoader;
class GameObject;
}  // namespace engine

namespace hx {

struct ResUserLoginData;

class LoadingController : public ClassExtension {
  public:
    // The opening cut-scene a new player's first load keeps loaded.
    static constexpr const char* kOpeningCutSceneBundle = "timelinego_prefab";
    static constexpr const char* kOpeningCutScene = "TimeLineGo_Game_CameraMove";

    static LoadingController& Instance();
    static void ResetInstance();
    LoadingController();
    ~LoadingController() override;

    void LoadingHouse(bool iIsSelf, std::function<void()> afterLoad);
    void PreviewHouse(int houseId, std::function<void()> afterLoad);
    void LoadEventScene(int eventHouseId, int iEventId, int iStartTime,
                        std::function<void()> afterLoad);

    static void PullEventRankData(std::function<void()> iOnCompleted);
    static void PullEventGlobalRankData(const std::vector<std::string>& iIds);
    static void RefreshEventRankData(const std::string& iResponse);
    // The event ranking reply: stored in the running event's record.
    static void OnEventRankReply(const ResEventRankInfo& iReply);

    engine::GameObject* getCurHouse() const { return nullptr; }

    void ReleaseRes();
    void ClearInfoWhenFirstLoad();
    void PreLoad();
    // Model names of the worker rows from the highest merge item id and the nine after it.
    std::vector<std::string> GetManAssetList(int* oMaxItemId = nullptr) const;
    void OnLoginCompleted(const ResUserLoginData& iReply);
    void OnBuildingLoadFinished();
    void ShowRate();

    bool firstLoad = false;
    bool bLoadFinished = false;
    int LoadHouseId() const { return _loadHouseId; }
    engine::AssetLoader& Loader() { return *_loader; }

  private:
    void RunHouseLoadFinished();
    void OpenLoading(const std::string& iAssetName, std::function<void()> iCallBack);
    void WaitForHouse(std::function<void()> iCallBack);

    std::unique_ptr<engine::AssetLoader> _loader;
    std::function<void()> _onHouseLoadFinished;
    int _loadHouseId = -1;
    // The friend list this platform never has is said once a run, not at every pull.
    bool _noFriendListSaid = false;
    static std::unique_ptr<LoadingController> mInstance;
};

}  // namespace hx
