/*
 * Loads the house scene, either the player's own or a friend's, and holds handles to its object
 * and controller. Both kinds of load take the same path: RecycleCache lets go of the current
 * house, a new loader fetches the template, and a callback destroys the replaced house,
 * instantiates the new one and sets it up. A load that fails still calls onLoadFinished, with
 * _lastLoadFailed set beforehand, so the flag is what tells the two outcomes apart. The remaining
 * methods answer questions about the current event and the highest house id.
 */
#include "world/BuildingManager.h"

#include "core/GameLog.h"
#include "core/SaveNotice.h"
#include "core/TimeUtil.h"
#include "core/UILoading.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetManager.h"
#include "engine/scene/Scene.h"
#include "engine/template/Template.h"
#include "net/FriendHouseController.h"
#include "net/FriendSnsData.h"
#include "net/SocialContactManager.h"
#include "platform/QelSdk.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/OrnamentController.h"
#include "world/WorldComponents.h"
#include "world/WorldHouseController.h"

namespace hx {

std::unique_ptr<BuildingManager> BuildingManager::instance_;

BuildingManager& BuildingManager::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<BuildingManager>();
    }
    return *instance_;
}

// IsSelf is static and outlives the instance, so it is put back by hand; the next call to Instance
// builds a fresh manager.
void BuildingManager::ResetInstance() {
    instance_.reset();
    IsSelf = true;
}

BuildingManager::~BuildingManager() = default;

void BuildingManager::SetCurEvent(int iEventId, int iStartTime) {
    CurEventID = iEventId;
    CurEventStartTime = iStartTime;
    // The key is derived from the other two fields, so the three are set together here to keep
    // them in step.
    CurEventKey = EventDataInfo::GenerateEventKey(iEventId, iStartTime);
}

void BuildingManager::CreateBuildingById(int iBuildingId, bool iIsSelf,
                                         std::function<void()> onLoadFinished) {
    RecycleCache(false);
    _lastLoadFailed = false;
    _houseLoader = engine::AssetLoader::Allocate();
    // Done before the load starts, so that the registration is in place when the callback
    // instantiates the template.
    RegisterWorldComponents();

    const auto& table = EntityData_HouseCfgMgr::Instance();
    std::shared_ptr<EntityData_HouseCfg> row = table.GetDataByID(iBuildingId);
    if (row == nullptr) {
        // With an empty table there is no house to fall back on, so the request ends here as a
        // failed load.
        if (table.Dict().Empty()) {
            E("CreateBuildingById():房屋数据不存在!!(id:{0})", iBuildingId);
            _lastLoadFailed = true;
            if (onLoadFinished) {
                onLoadFinished();
            }
            return;
        }
        // The last configured house stands in for an unknown id.
        int last = 0;
        // Keeps the key of the final entry in the table's iteration order. The id is replaced
        // before the callback below captures it, so OnHouseLoaded sets up the substitute under its
        // own id.
        for (const auto& entry : table.Dict()) {
            last = entry.first;
        }
        E("CreateBuildingById():房屋数据不存在!!(id:{0}), loading house {1}", iBuildingId, last);
        iBuildingId = last;
        row = table.GetDataByID(last);
    }
    const std::string source = row->SourceName;
    _houseLoader->Add(kHouseBundle, source,
                      [this, iBuildingId, iIsSelf, source, onLoadFinished](
                          bool success, const engine::AssetPtr& asset) {
                          // A null asset counts as a failure even when success is true, and an
                          // empty text is then passed on.
                          OnHouseLoaded(iBuildingId, iIsSelf, source, success && asset != nullptr,
                                        asset != nullptr ? asset->Bytes() : std::string(),
                                        onLoadFinished);
                      });
    _houseLoader->LoadAsync();
}

void BuildingManager::OnHouseLoaded(int iBuildingId, bool iIsSelf, const std::string& iSourceName,
                                    bool iSuccess, const std::string& iTemplateText,
                                    const std::function<void()>& onLoadFinished) {
    DestroyReplacedHouse();
    DogHouseController* controller = nullptr;
    // Holds the reason for the failure report. This default stands when the load itself failed;
    // otherwise Parse or one of the branches below replaces it.
    std::string error = "the asset could not be loaded";
    if (iSuccess) {
        std::optional<engine::Template> tpl = engine::Template::Parse(iTemplateText, &error);
        engine::Scene* scene = engine::Scene::Current();
        if (tpl && scene != nullptr) {
            engine::GameObject* instance = engine::Instantiate(*tpl, *scene);
            _houseObject = instance;
            controller =
                instance != nullptr ? instance->GetComponent<DogHouseController>() : nullptr;
            // An own house cannot run without its controller, so the instance is discarded and the
            // case joins the failure path below.
            if (controller == nullptr) {
                error = "the template carries no DogHouseController";
                if (instance != nullptr) {
                    engine::Destroy(instance);
                }
            }
        } else if (scene == nullptr) {
            error = "there is no scene";
        }
    }
    if (controller == nullptr) {
        E("CreateBuildingById():house template failed to load!!(id:{0}, name:{1}): {2}",
          iBuildingId, iSourceName, error);
        SaveNotice::TellGameFileMissing(std::string("bundles/") + kHouseBundle + "/" + iSourceName,
                                        "house " + std::to_string(iBuildingId) + ": " + error);
        // Set before the callback, which can then already see that the load failed.
        _lastLoadFailed = true;
        if (onLoadFinished) {
            onLoadFinished();
        }
        return;
    }
    _houseController = controller;
    controller->InitManager(iIsSelf);
    // A controller without a HouseInfo counts as unfinished.
    const bool finished = controller->HouseInfo != nullptr &&
                          controller->HouseInfo->BuildIndex() >= controller->BuildBlockCount();
    const int maxHouseId = GameDataManager::Instance().GetGameData().playerInfo.MaxHouseId();
    // Building goes on only in an unfinished house at or above the player's highest id. With a
    // highest id of 5, an unfinished house 5 enters the building state, while house 3, finished or
    // not, is shown as a preview.
    if (!finished && iBuildingId >= maxHouseId) {
        controller->InitBuildingState();
    } else {
        controller->InitPreviewState();
    }
    if (onLoadFinished) {
        onLoadFinished();
    }
}

void BuildingManager::DestroyReplacedHouse() {
    // The house a load replaces goes first. Its destroy waits for the end of the frame, and
    // its teardown releases the shared build, worker and station state; run after the new
    // house has set that state up, it would leave the new house without it.
    if (engine::GameObject* replaced = _replacedHouse.Get()) {
        engine::DestroyImmediate(replaced);
    }
    _replacedHouse.Reset();
}

void BuildingManager::CreateFriendBuildingById(const FriendSnsData& friendData,
                                               std::function<void()> onLoadFinished) {
    // Makes GetMaxHouseId answer from the player's save during the visit, and not from the
    // friend's house.
    isEventScene = false;
    SocialContactManager::Instance().CheckDailyReset();
    RecycleCache(false);
    _lastLoadFailed = false;
    _houseLoader = engine::AssetLoader::Allocate();
    RegisterWorldComponents();

    std::shared_ptr<EntityData_HouseCfg> row =
        EntityData_HouseCfgMgr::Instance().GetDataByID(friendData.HouseId);
    // Unlike CreateBuildingById, an unknown id gets no substitute here.
    if (row == nullptr) {
        E("CreateFriendBuildingById():房屋数据不存在!!(id:{0})", friendData.HouseId);
        // The visit ends here: no loading panel is left waiting for a house that never comes.
        UIMgr::ClosePanel<UILoading>();
        _lastLoadFailed = true;
        if (onLoadFinished) {
            onLoadFinished();
        }
        return;
    }
    if (UIMgr::GetPanel<UILoading>() == nullptr) {
        UIMgr::OpenPanel<UILoading>(PanelLevel::Forward);
    }
    const std::string source = row->SourceName;
    // The record is copied: the friend list may change while the template loads.
    _houseLoader->Add(kHouseBundle, source,
                      [this, friendCopy = friendData, source, onLoadFinished](
                          bool success, const engine::AssetPtr& asset) {
                          OnFriendHouseLoaded(friendCopy, source, success && asset != nullptr,
                                              asset != nullptr ? asset->Bytes() : std::string(),
                                              onLoadFinished);
                      });
    _houseLoader->LoadAsync();
}

void BuildingManager::OnFriendHouseLoaded(const FriendSnsData& iFriend,
                                          const std::string& iSourceName, bool iSuccess,
                                          const std::string& iTemplateText,
                                          const std::function<void()>& onLoadFinished) {
    DestroyReplacedHouse();
    std::string error = "the asset could not be loaded";
    engine::GameObject* instance = nullptr;
    if (iSuccess) {
        std::optional<engine::Template> tpl = engine::Template::Parse(iTemplateText, &error);
        engine::Scene* scene = engine::Scene::Current();
        if (tpl && scene != nullptr) {
            instance = engine::Instantiate(*tpl, *scene);
        } else if (scene == nullptr) {
            error = "there is no scene";
        }
    }
    // The instance alone decides between success and failure here; a template without a
    // DogHouseController is still accepted and handled below.
    if (instance == nullptr) {
        E("CreateFriendBuildingById():house template failed to load!!(id:{0}, name:{1}): {2}",
          iFriend.HouseId, iSourceName, error);
        SaveNotice::TellGameFileMissing(std::string("bundles/") + kHouseBundle + "/" + iSourceName,
                                        "house " + std::to_string(iFriend.HouseId) + ": " + error);
        UIMgr::ClosePanel<UILoading>();
        _lastLoadFailed = true;
        if (onLoadFinished) {
            onLoadFinished();
        }
        return;
    }
    _houseObject = instance;
    auto* controller = instance->GetComponent<DogHouseController>();
    if (controller != nullptr) {
        // The template's creation step took the own house's id; this scene is the friend's.
        controller->HouseId = iFriend.HouseId;
        controller->Data = EntityData_HouseCfgMgr::Instance().GetDataByID(iFriend.HouseId);
        controller->HouseInfo = nullptr;
    }
    // The template may already carry this component, so one is added only when it is absent.
    FriendHouseController* friendHouse = instance->GetComponent<FriendHouseController>();
    if (friendHouse == nullptr) {
        friendHouse = instance->AddComponent<FriendHouseController>();
    }
    _friendHouse = friendHouse;
    if (controller != nullptr) {
        // The own-house controller is initialised for a friend's scene and then disabled. It stays
        // on the object as the source of the routes and positions that FriendHouseController takes
        // over in the next lines, which therefore have to come before InitHouse.
        controller->InitManager(false);
        controller->SetEnabled(false);
        friendHouse->RoutesData = controller->Routes;
        friendHouse->FarmLandPos = controller->FarmLandPos;
        friendHouse->FisheryPos = controller->FisheryPos;
        friendHouse->ShareBoxesPos = controller->ShareBoxesPos;
    } else {
        // Without a controller there is no InitManager(false) call, so the flag is set directly.
        BuildingManager::IsSelf = false;
    }
    if (auto* ornaments = instance->GetComponentInChildren<OrnamentController>()) {
        ornaments->SetEnabled(false);
    }
    // Registered before the set-up: the friend's farm land and fishery are built on the
    // registry's newest house.
    WorldHouseController::Instance().InitDogHouse(iFriend.HouseId, controller);
    const bool bot = SocialContactManager::Instance().IsFakeFriend(iFriend.PlatformUid);
    // The callback captures just the bool, so it depends neither on the friend record nor on this
    // manager when it runs.
    friendHouse->InitHouse(iFriend, [bot] {
        UIMgr::ClosePanel<UILoading>();
        const QelSdkEvent payload = QelSdkEvent::OfFriend(bot);
        QelSdk::logEvent("social_friend_choose_friend_success", payload);
    });
    // Called as soon as InitHouse returns, whether or not the callback given to it has run.
    if (onLoadFinished) {
        onLoadFinished();
    }
}

void BuildingManager::RecycleCache(bool needRecycle) {
    (void)needRecycle;
    // The handle moves to _replacedHouse before _houseObject is reset, because
    // DestroyReplacedHouse needs it if the new template arrives within the same frame. When no
    // house is held, _replacedHouse keeps its value, so a second request made before the first has
    // loaded does not lose the house still waiting to be destroyed.
    if (engine::GameObject* house = _houseObject.Get()) {
        engine::Destroy(house);
        _replacedHouse = _houseObject;
    }
    _houseObject.Reset();
    _houseController.Reset();
    _friendHouse.Reset();
    // The loader goes back before UnloadUnused runs, so that assets it alone was holding can be
    // counted as unused.
    if (_houseLoader) {
        engine::AssetLoader::Recycle(std::move(_houseLoader));
        engine::AssetManager::Instance().UnloadUnused();
    }
}

int BuildingManager::GetMaxHouseId() const {
    // An event scene whose house has not loaded yet falls through to the player's saved value.
    if (isEventScene) {
        if (DogHouseController* house = _houseController.Get()) {
            return house->HouseId;
        }
    }
    return GameDataManager::Instance().GetGameData().playerInfo.MaxHouseId();
}

// Returns the time left until the event's next change, in the unit of the timestamps. The phases
// are tested in order and the first match decides: in the notice phase, a BeginTime of 1000 at
// time 940 gives 60; a running event counts down to EndTime and an ended one to RewardDeadLine. A
// null event, or one in none of these phases, gives 0. The result is not clamped, so a deadline
// that has already passed comes out negative.
int BuildingManager::GetTime(const EventDataInfo* eventData) {
    if (eventData == nullptr) {
        return 0;
    }
    const auto now = static_cast<int>(TimeUtil::GetTimeStamp(true));
    if (eventData->IsNoticeBegin()) {
        return eventData->BeginTime - now;
    }
    if (eventData->IsBegin()) {
        return eventData->EndTime - now;
    }
    if (eventData->IsEnd()) {
        return eventData->RewardDeadLine - now;
    }
    return 0;
}

void BuildingManager::Enter() {
    (void)GameDataManager::Instance().GetGameData().playerInfo.GetEventDataByKey(CurEventKey);
}

}  // namespace hx
