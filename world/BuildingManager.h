// Creates the scene of the shown house (the house under construction, an earlier house for
// preview, or the event house) by house id, and holds whether the event's scene is the one
// shown, with the running event's id and start time.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/ClassExtension.h"
#include "engine/base/Object.h"

namespace engine {
class AssetLoader;
class GameObject;
}  // namespace engine

namespace hx {

class DogHouseController;
class EventDataInfo;
class FriendHouseController;
struct FriendSnsData;

class BuildingManager : public ClassExtension {
  public:
    // The asset bundle that holds the house templates and their brick containers.
    static constexpr const char* kHouseBundle = "doghouse4_prefab";

    static BuildingManager& Instance();
    static void ResetInstance();
    ~BuildingManager() override;

    // True while the loaded scene is the player's own (own, preview or event house).
    static inline bool IsSelf = true;

    // True while the timed event's house scene is shown.
    bool isEventScene = false;
    // The running event's id and start time, and its record key ("{id}_{startSeconds}").
    int CurEventID = -1;
    int CurEventStartTime = 0;
    std::string CurEventKey;
    // Sets the running event and its key together.
    void SetCurEvent(int iEventId, int iStartTime);

    // The scene controller of the own, preview or event house; none before the first load and
    // while a load is pending.
    DogHouseController* houseController() const { return _houseController.Get(); }
    // True when the last CreateBuildingById could not load or instantiate its template.
    bool LastLoadFailed() const { return _lastLoadFailed; }

    // Creates the scene of an own house; the template arrives on a later frame. onLoadFinished
    // is called once the house is set up, and also when its template fails to load (then
    // houseController() is none and LastLoadFailed() is true), so a loading screen never waits
    // forever.
    void CreateBuildingById(int iBuildingId, bool iIsSelf, std::function<void()> onLoadFinished);
    // Creates the scene of a friend's house (the friend's HouseId) behind the loading panel; the
    // template arrives on a later frame and the house is shown finished with the friend's farm
    // land and fishery. A house id without a table row logs an error, closes the loading panel
    // and calls onLoadFinished at once; a failed template load calls it too (friendHouse() is
    // none then).
    void CreateFriendBuildingById(const FriendSnsData& friendData,
                                  std::function<void()> onLoadFinished);
    // The visited friend's house; none while an own house is shown or a load is pending.
    FriendHouseController* friendHouse() const { return _friendHouse.Get(); }
    // Destroys the current house scene and recycles its loader.
    void RecycleCache(bool needRecycle);
    // The house whose progress the HUD shows: the event house in the event scene, else the
    // house under construction.
    int GetMaxHouseId() const;
    // Seconds left of the event's current phase (negative once past); 0 without an event.
    static int GetTime(const EventDataInfo* eventData);
    // Looks the running event's record up (logs when it is missing).
    void Enter();

  private:
    void OnHouseLoaded(int iBuildingId, bool iIsSelf, const std::string& iSourceName, bool iSuccess,
                       const std::string& iTemplateText,
                       const std::function<void()>& onLoadFinished);

    void OnFriendHouseLoaded(const FriendSnsData& iFriend, const std::string& iSourceName,
                             bool iSuccess, const std::string& iTemplateText,
                             const std::function<void()>& onLoadFinished);
    // Destroys the house a new load replaces now, before the new one sets the shared state up.
    void DestroyReplacedHouse();

    std::unique_ptr<engine::AssetLoader> _houseLoader;
    engine::Handle<DogHouseController> _houseController;
    engine::Handle<FriendHouseController> _friendHouse;
    engine::Handle<engine::GameObject> _houseObject;
    // The house a new load replaces, until its end-of-frame destroy has run.
    engine::Handle<engine::GameObject> _replacedHouse;
    bool _lastLoadFailed = false;
    static std::unique_ptr<BuildingManager> instance_;
};

}  // namespace hx
