/*
 * Switches the game between a played house, a preview of a house and an event scene, and feeds the
 * event rankings from the server. Each load sets the current house, starts building it with
 * OnBuildingLoadFinished as the callback, and opens the loading panel with a second callback that
 * ends the load. The two sides meet in bLoadFinished, which the building side sets. House and
 * event loads keep the caller's action in _onHouseLoadFinished and pause the clock until the end;
 * a preview does neither. Callbacks reach the controller through Instance() instead of holding a
 * pointer to it. Rankings pass from friend list to ids to server reply, and end in the current
 * event's record.
 */
#include "core/LoadingController.h"

#include <algorithm>
#include <optional>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/PanelMarkers.h"
#include "core/TimeController.h"
#include "core/UILoading.h"
#include "core/UIMgr.h"
#include "core/WaitTimeManager.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/AvatarIconsDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/EarningController.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetRequest.h"
#include "engine/json/JsonText.h"
#include "merge/MergeController.h"
#include "merge/UIMergeLayer.h"
#include "net/ServerUtil.h"
#include "net/SocialContactManager.h"
#include "platform/PlatformBridge.h"
#include "platform/QelSdk.h"
#include "ui/UIMenu.h"
#include "ui/UITopLayer.h"
#include "world/BuildingManager.h"
#include "world/HouseController.h"
#include "world/IslandController.h"

namespace hx {

// Runs the caller's action for the finished house load once.
void LoadingController::RunHouseLoadFinished() {
    // The member is emptied before the call, so an action that starts another load can store its
    // own follow-up without it being wiped afterwards. The explicit null is needed because a
    // moved-from std::function is left in an unspecified state.
    if (_onHouseLoadFinished) {
        auto action = std::move(_onHouseLoadFinished);
        _onHouseLoadFinished = nullptr;
        action();
    }
}

std::unique_ptr<LoadingController> LoadingController::mInstance;

// Created on first use, which is also when the login page events are logged; after ResetInstance
// the next call creates a new controller and logs them again. The instance is stored before the
// logging, so a nested call from there would find it.
LoadingController& LoadingController::Instance() {
    if (!mInstance) {
        mInstance = std::make_unique<LoadingController>();
        QelSdk::logEvent("on_login_page");
        if (PlayerDataInfo::isPurchaseUser()) {
            QelSdk::logEvent("purchase_on_login_page");
        }
    }
    return *mInstance;
}

// Destroys the controller, so references obtained from Instance() before this are dangling
// afterwards.
void LoadingController::ResetInstance() {
    mInstance.reset();
}

// The loader exists from the start, which is why the first LoadingHouse can preload without
// calling ReleaseRes.
LoadingController::LoadingController() : _loader(engine::AssetLoader::Allocate()) {}

LoadingController::~LoadingController() {
    if (_loader) {
        _loader->Dispose();
    }
}

// The callback is copied into the panel's data and moved only in the fallback, so the original is
// still intact when the panel turns out not to have opened.
void LoadingController::OpenLoading(const std::string& iAssetName,
                                    std::function<void()> iCallBack) {
    auto data = std::make_shared<UILoadingData>();
    data->assetName = iAssetName;
    data->callBack = iCallBack;
    UIMgr::OpenPanel<UILoading>(PanelLevel::Forward, data);
    if (UIMgr::GetPanel<UILoading>() == nullptr) {
        // Without the panel nothing would ever finish the load: wait for the house instead.
        E("OpenLoading(): the loading panel could not be opened; the load finishes without it");
        WaitForHouse(std::move(iCallBack));
    }
}

// Polls by re-arming a 0.1 second timer until the building side has set bLoadFinished. A house
// that takes 0.25 seconds is noticed at the third tick, about 0.3 seconds in. The lambda is
// mutable because it moves the callback on into the next timer.
void LoadingController::WaitForHouse(std::function<void()> iCallBack) {
    WaitTimeManager::WaitTime(0.1f, [callBack = std::move(iCallBack)]() mutable {
        LoadingController& self = LoadingController::Instance();
        if (!self.bLoadFinished) {
            self.WaitForHouse(std::move(callBack));
            return;
        }
        // Consumed before the callback runs: if the callback starts another load that finishes at
        // once, clearing the flag later would erase that load's signal.
        self.bLoadFinished = false;
        if (callBack) {
            callBack();
        }
    });
}

// Loads the house that belongs to the player's current island. Login and building run through
// callbacks, so this returns before the load is over, and afterLoad runs first when the loading
// panel finishes, ahead of the offline earnings and the panels.
void LoadingController::LoadingHouse(bool iIsSelf, std::function<void()> afterLoad) {
    BuildingManager& building = BuildingManager::Instance();
    building.isEventScene = false;
    _onHouseLoadFinished = std::move(afterLoad);
    UIMgr::CloseAllBut<IGuideLock>();
    GameData& data = GameDataManager::Instance().GetGameData();
    _loadHouseId = IslandController::Instance().GetIslandBuildHouseId(data.otherInfo.IslandId);
    HouseController::currentHouseId = _loadHouseId;
    // Despite its name, firstLoad is false until the first load has begun and true from then on.
    // The first pass has a fresh loader and preloads into it; later passes exchange the loader to
    // let go of the previous scene's assets.
    if (firstLoad) {
        ReleaseRes();
    } else {
        ClearInfoWhenFirstLoad();
        firstLoad = true;
        PreLoad();
    }
    AvatarIconsDataInfo::InitAvatarIconsData();
    ServerUtil::Login([](const ResUserLoginData& reply) {
        LoadingController::Instance().OnLoginCompleted(reply);
    });
    building.CreateBuildingById(_loadHouseId, iIsSelf,
                                [] { LoadingController::Instance().OnBuildingLoadFinished(); });
    // Paired with Pause(false) in the callback below, so the clock stays stopped until the loading
    // panel reports the end.
    TimeController::Instance().Pause(true);
    OpenLoading("", [] {
        LoadingController::Instance().RunHouseLoadFinished();
        EarningController::Instance().CalculateOffline();
        TimeController::Instance().Pause(false);
        GameData& game = GameDataManager::Instance().GetGameData();
        if (game.isFinishedBuild) {
            // A finished house loaded for play is shown, not finished again: its harvest time
            // stays as it is.
            HouseController::PhotographHouse(LoadingController::Instance().LoadHouseId());
        } else {
            UIMgr::OpenPanel<UIMergeLayer>(PanelLevel::Common);
            UIMgr::OpenPanel<UIMenu>(PanelLevel::Common);
        }
        EventListenerManager::Instance().Trigger(ListenerType::OnLoadingFinish);
        LoadingController::Instance().ShowRate();
    });
}

// Shows a house without entering play: no login, no offline earnings, no pause and no menu panels.
// _loadHouseId is left alone, so LoadHouseId() still gives the last house or event scene loaded
// for play, while currentHouseId changes to the previewed one.
void LoadingController::PreviewHouse(int houseId, std::function<void()> afterLoad) {
    ReleaseRes();
    UIMgr::CloseAllBut<IGuideLock>();
    auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(houseId);
    HouseController::currentHouseId = houseId;
    BuildingManager::Instance().isEventScene = false;
    BuildingManager::Instance().CreateBuildingById(
        houseId, true, [] { LoadingController::Instance().OnBuildingLoadFinished(); });
    OpenLoading(row != nullptr ? row->SourceName : "", [afterLoad] {
        EventListenerManager::Instance().Trigger(ListenerType::OnLoadingFinish);
        if (afterLoad) {
            afterLoad();
        }
    });
}

// When entry is refused, the function returns before releasing assets or closing panels, so the
// present scene stays up, and afterLoad is not called.
void LoadingController::LoadEventScene(int eventHouseId, int iEventId, int iStartTime,
                                       std::function<void()> afterLoad) {
    // The scene's writes go to the event's record: it is found or made before anything
    // changes, and an event that is not current is not entered. An event whose house has no
    // row could never finish loading: it is refused before the loading panel opens.
    if (EntityData_HouseCfgMgr::Instance().GetDataByID(eventHouseId) == nullptr) {
        E("LoadEventScene(): the event {0} names the house {1}, which has no row; not entered",
          iEventId, eventHouseId);
        return;
    }
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    if (player.FindOrCreateEventData(iEventId, iStartTime, eventHouseId) == nullptr) {
        E("LoadEventScene(): the event {0} starting at {1} is not current; not entered", iEventId,
          iStartTime);
        return;
    }
    ReleaseRes();
    _onHouseLoadFinished = std::move(afterLoad);
    UIMgr::CloseAllPanel();
    BuildingManager& building = BuildingManager::Instance();
    // Has to precede PullEventGlobalRankData, which reads CurEventID to decide which event's
    // ranking to request.
    building.SetCurEvent(iEventId, iStartTime);
    building.isEventScene = true;
    QelSdk::logEvent("on_event_page");
    PullEventGlobalRankData({});
    _loadHouseId = eventHouseId;
    HouseController::currentHouseId = eventHouseId;
    building.CreateBuildingById(eventHouseId, true,
                                [] { LoadingController::Instance().OnBuildingLoadFinished(); });
    TimeController::Instance().Pause(true);
    OpenLoading("", [] {
        LoadingController::Instance().RunHouseLoadFinished();
        EarningController::Instance().CalculateOfflineGoldReward();
        UIMgr::OpenPanel<UIMergeLayer>(PanelLevel::Common);
        UIMgr::OpenPanel<UIMenu>(PanelLevel::Common);
        TimeController::Instance().Pause(false);
        EventListenerManager::Instance().Trigger(ListenerType::OnLoadingFinish);
    });
}

// Hands the old loader back and takes a new one at once, so _loader is set again when this returns
// and later loads go into the new one.
void LoadingController::ReleaseRes() {
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
    _loader = engine::AssetLoader::Allocate();
}

void LoadingController::ClearInfoWhenFirstLoad() {
    SocialContactManager::Instance().ClearChestData();
}

// Collects the models for the highest item id and the nine ids after it. With a highest id of 1001
// that covers 1001 to 1010; ids without a row are skipped, so the list may be shorter than ten or
// empty. oMaxItemId may be null when the caller doesn't need the id.
std::vector<std::string> LoadingController::GetManAssetList(int* oMaxItemId) const {
    const int maxId = MergeController::GetMaxItemId();
    if (oMaxItemId != nullptr) {
        *oMaxItemId = maxId;
    }
    std::vector<std::string> models;
    for (int id = maxId; id < maxId + 10; ++id) {
        if (auto row = EntityData_ManCfgMgr::Instance().GetDataByID(id)) {
            models.push_back(row->Model);
        }
    }
    return models;
}

void LoadingController::PreLoad() {
    int maxId = 0;
    std::vector<std::string> list = GetManAssetList(&maxId);
    if (maxId == 1001) {
        // A new player: the opening cut-scene is kept loaded.
        Loader().Load(kOpeningCutSceneBundle, kOpeningCutScene);
    }
    list.push_back("UIUnlockWorkManLayer");
    list.push_back("UILevelUpLayer");
    // Two seconds later the list loads in the background into this run's loader. Names the
    // build does not ship are left out (an info line), as nothing would use them.
    WaitTimeManager::WaitTime(2.0f, [list] {
        // The loader is fetched when the timer fires, not when it is set: a ReleaseRes during
        // those two seconds would leave an earlier reference pointing at a loader already handed
        // back.
        LoadingController& self = LoadingController::Instance();
        engine::AssetLoader& loader = self.Loader();
        for (const std::string& name : list) {
            std::string error;
            if (loader.Manager()
                    .Resolve(engine::AssetRequest::FromBundle("", name), &error)
                    .empty()) {
                self.I("PreLoad(): {0} is not shipped; not preloaded", name);
                continue;
            }
            loader.Add("", name);
        }
        // If every name was left out and nothing else is queued, no background load is started.
        if (loader.QueuedCount() > 0) {
            loader.LoadAsync();
        }
    });
}

// The user id is stored first because the bridge call and the log line below both read it from
// ServerUtil. Without a platform host the bridge part is skipped and the social data is still
// updated.
void LoadingController::OnLoginCompleted(const ResUserLoginData& iReply) {
    ServerUtil::userId = iReply.data.user.user_id;
    if (PlatformBridge::Host() != nullptr) {
        if (PlatformBridge* bridge = PlatformBridge::Instance()) {
            bridge->invoke(PlatformBridge::kCurrentActivity, "setUuid",
                           {BridgeArg(ServerUtil::userId)});
            I("OnLoginCompleted(): setUuid");
        }
    }
    SocialContactManager& social = SocialContactManager::Instance();
    social.AddSelf().ApplyData(iReply);
    social.SaveServerTimeBySelfLoginData(iReply, true);
    I("OnLoginCompleted(): user {0}", ServerUtil::userId);
}

void LoadingController::OnBuildingLoadFinished() {
    // This is the signal WaitForHouse polls for and resets. The house, preview and event loads all
    // finish through here, so they share this one flag.
    bLoadFinished = true;
    UIMgr::OpenPanel<UITopLayer>(PanelLevel::Const);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->ChangeBGM(true);
    }
}

void LoadingController::ShowRate() {
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    // The match is exact: a player whose highest house is already past SHOWN_RATE_HOUSE doesn't
    // get the panel. RateShown is saved in the player's data, so the panel opens once at most.
    if (!player.RateShown && player.MaxHouseId() == ConstValue::SHOWN_RATE_HOUSE) {
        UIMgr::OpenPanel("UICongratsLayer", PanelLevel::PopUI);
        player.RateShown = true;
    }
}

void LoadingController::PullEventRankData(std::function<void()> iOnCompleted) {
    // Shared by both failure routes below: the request's own failure callback, and a success
    // callback that carries no list. Either way the rankings are still requested, only without
    // friend ids.
    auto failed = [iOnCompleted] {
        // Before the login (or without a server) no friend list comes; a state that rarely
        // changes is said once a run.
        LoadingController& self = Instance();
        if (!self._noFriendListSaid) {
            self._noFriendListSaid = true;
            GameLog::Error("LoadingController",
                           "LoadingController::PullEventRankData():FB 好友列表拉取失败!!");
        }
        if (iOnCompleted) {
            iOnCompleted();
        }
        PullEventGlobalRankData({});
    };
    QelSdk::getFbFriendList(
        [failed](const std::optional<std::string>& iList) {
            if (!iList) {
                failed();
                return;
            }
            RefreshEventRankData(*iList);
        },
        failed);
}

void LoadingController::RefreshEventRankData(const std::string& iResponse) {
    // An empty or unreadable friend answer still pulls the rankings, without friends.
    if (iResponse.empty() || iResponse == "null") {
        GameLog::Error(
            "LoadingController",
            Format(
                "LoadingController::RefreshEventRankData():Facebook好友拉取失败!(ResponseTxt:{0})",
                iResponse.empty() ? std::string("null") : iResponse));
        PullEventGlobalRankData({});
        return;
    }
    engine::json::Document doc;
    const bool parsed = static_cast<bool>(engine::json::JsonText::Parse(iResponse, doc));
    std::vector<std::string> ids;
    // Points into doc, so it is valid only as long as doc lives. It stays null when the text can't
    // be parsed, is not an object or has no data array, which lets one branch handle all three
    // cases.
    const engine::json::Document* list = nullptr;
    if (parsed && doc.is_object()) {
        auto data = doc.find("data");
        if (data != doc.end() && data->is_array()) {
            list = &*data;
        }
    }
    if (list == nullptr) {
        GameLog::Error(
            "LoadingController",
            Format(
                "LoadingController::RefreshEventRankData():Facebook好友列表解析失败!(content:{0})",
                iResponse));
        PullEventGlobalRankData({});
        return;
    }
    // Entries without a text id are skipped rather than failing the whole list. For a data array
    // of {"id":"7"}, {"id":8} and {}, only "7" is kept, since 8 is a number.
    for (const auto& friendEntry : *list) {
        if (friendEntry.is_object()) {
            auto id = friendEntry.find("id");
            if (id != friendEntry.end() && id->is_string()) {
                ids.push_back(id->get<std::string>());
            }
        }
    }
    PullEventGlobalRankData(ids);
}

void LoadingController::PullEventGlobalRankData(const std::vector<std::string>& iIds) {
    ServerUtil::PullEventRankInfo(BuildingManager::Instance().CurEventID, &iIds,
                                  [](const ResEventRankInfo& iReply) { OnEventRankReply(iReply); });
}

namespace {

// One ranking of the reply into the record: a list with rows replaces that ranking's rows
// (the first 100 places; rows without user id are skipped by the record), then the own
// position is stored, also from an empty list.
void StoreEventRankList(EventDataInfo& ioRecord, const ResEventRankList& iList,
                        bool iIsGlobalRank) {
    if (!iList.list.empty()) {
        ioRecord.ClearFakeRankData(iIsGlobalRank);
        iIsGlobalRank ? ioRecord.ClearGlobalRankData() : ioRecord.ClearFriendRankData();
        // The cast gives std::min two arguments of the same type, which its template needs.
        const std::size_t count =
            std::min(iList.list.size(), static_cast<std::size_t>(EventDataInfo::kRankRowCount));
        for (std::size_t i = 0; i < count; ++i) {
            const ResEventRankItem& row = iList.list[i];
            const bool self = ServerUtil::IsSelf(row.user_id);
            // The place is the zero-based index in the reply, so the first row gets 0. A row that
            // the record skips leaves a gap and doesn't move the others up: the third row keeps 2
            // even if the second has no user id.
            const int rankNo = static_cast<int>(i);
            iIsGlobalRank ? ioRecord.AddGlobalRankItem(row, self, rankNo, false)
                          : ioRecord.AddFriendRankItem(row, self, rankNo, false);
        }
    }
    // Anything below -1 becomes -1, so -5 is stored as -1 while 0, the first place, stays 0. If
    // the player already has an entry, only this ranking's number is changed and the other
    // ranking's number is kept.
    const int position = std::max(iList.mypos, -1);
    EventRankItem* own = nullptr;
    if (ioRecord.IsSelfRankDataExist(own)) {
        (iIsGlobalRank ? own->GlobalRankNo : own->FriendRankNo) = position;
    } else {
        ioRecord.AddSelfRankData(position, iIsGlobalRank);
    }
}

}  // namespace

// With CurEventID at -1 there is no event to store for, so the reply is dropped silently; a
// current event without a record is logged as an error. Both rankings go into the same record, and
// an empty friend list leaves the earlier friend rows in place.
void LoadingController::OnEventRankReply(const ResEventRankInfo& iReply) {
    BuildingManager& building = BuildingManager::Instance();
    if (building.CurEventID == -1) {
        return;
    }
    GameData* data = GameDataManager::Instance().FindGameData();
    EventDataInfo* record =
        data != nullptr ? data->playerInfo.GetEventDataByKey(building.CurEventKey) : nullptr;
    if (record == nullptr) {
        GameLog::Error("LoadingController", Format("LoadingController::RefreshEventRankData():"
                                                   "活动副本数据不存在!(EventID:{0})",
                                                   building.CurEventID));
        return;
    }
    StoreEventRankList(*record, iReply.data.total, true);
    StoreEventRankList(*record, iReply.data.friend_, false);
}

}  // namespace hx
