/*
 * Loads, repairs, saves and routes the player's whole save. UnserializeData either starts a new
 * game or reads the stored records; the Init steps take an optional record, bring it into shape
 * and fill gaps from the config tables. The player record is read first because levels and house
 * progress come from it, and the island step follows the board, shop and guest steps because it
 * takes over their older values. Repairs that lose data keep the stored text beforehand.
 * SavePlayerDataInfo stages the records and flushes them as one save, while shopInfo and
 * GetMergeItemsInfo choose between event, current island and pre-island data.
 */
#include "data/save/GameData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/StorageImage.h"
#include "data/config/EntityData_AvatarCfgMgr.h"
#include "data/config/EntityData_CollectionCfgMgr.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_IslandCfgMgr.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/config/EntityData_PlayerCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/host/GameDataHost.h"
#include "data/save/AvatarIconType.h"
#include "data/save/CollectionBuffType.h"
#include "data/save/GameDataManager.h"
#include "data/save/LoadRepair.h"
#include "data/save/StorageUtil.h"

namespace hx {

GameData::GameData() = default;

// The stored flag counts only while the game routes to an event; otherwise the answer is false
// whatever the flag holds.
bool GameData::isEventFinishedBuild() const {
    return GameDataHost::RoutesToEvent() && _isEventFinishedBuild;
}

// KeepRecordsBeforeFirstStart walks this list, so a record stored under a key that is not listed
// here gets no backup before a new game writes its defaults.
std::vector<std::string> GameData::StorageKeys() {
    return {"OtherDataInfo",
            "PlayerDataInfo",
            "IslandInfo",
            "WarPlatformInfo",
            "ShopInfo",
            "SpecialGuestInfo",
            "ExploreDataInfo",
            "ResourceStationDataInfo",
            GuideInfo::_storageKey};
}

// ---------------------------------------------------------------------------------------------
// Load

void GameData::UnserializeData() {
    // The findings of this load, told to the player once at its end.
    StorageUtil::TakeLoadReport();
    engine::KeyValueStore* store = StorageUtil::Store();
    if (store != nullptr) {
        // A row of the store that could not be read costs that row: its bytes are kept under a
        // backup key and the value starts from its default.
        const std::vector<engine::KeyValueStore::UnreadableRow> rows = store->UnreadableRows();
        for (const auto& row : rows) {
            std::string backup = row.key + ".corrupt" + std::to_string(TimeUtil::GetTimeStamp());
            // Searches for a free name, so a backup made in the same second is not overwritten:
            // after "X.corrupt1700000000" comes "X.corrupt1700000000_1", then "_2".
            for (int n = 1; store->HasKey(backup); ++n) {
                backup = row.key + ".corrupt" + std::to_string(TimeUtil::GetTimeStamp()) + "_" +
                         std::to_string(n);
            }
            store->SetAsideRow(row.key, backup);
            E("UnserializeData(): the stored value of {0} is of an unknown kind ({1}); it is "
              "kept under {2} and the default is used",
              row.key, row.kind, backup);
            StorageUtil::Report(
                row.key, "the stored value could not be read; it starts from its default", true);
        }
    }
    const std::string markerKey = StorageUtil::FirstLoginKey();
    // The marker and the player record together decide the path. Neither means a first start, a
    // record without the marker gets the marker back and is loaded, and a marker without the
    // record is loaded too, where the missing record is reported. Without a store both are false,
    // so the run starts from defaults.
    const bool hasMarker = store != nullptr && !store->GetString(markerKey).empty();
    const bool hasRecords = store != nullptr && store->HasKey(playerInfo._storageKey);
    // What a failed save leaves behind: a save read from the store stays there.
    *_saveOnDisk = *_saveOnDisk || hasMarker || hasRecords;

    if (!hasMarker && hasRecords) {
        // A store with records but no marker is a returning player: keep the records.
        W("UnserializeData(): records found without the first-login marker; loading them");
        store->SetString(markerKey, "true");
    }
    if (!hasMarker && !hasRecords) {
        // A first start writes defaults over every record: whatever records the store holds
        // without the marker and the player record are kept first.
        KeepRecordsBeforeFirstStart();
        GameDataHost::Current().OnFirstLogin();
        // Set before the Init steps, because InitIslandInfo skips the check of the highest house
        // on a first login and ResetIslandInfo then keeps no backup of dropped achievements.
        isFirstLogin = true;
        // No record is passed, so the steps build defaults. The island step has to come after the
        // board, shop and guest steps, since ResetIslandInfo copies the first island's values from
        // what they set up.
        InitExploreData(std::nullopt);
        InitWarPlatformInfo(std::nullopt);
        InitShopInfo(std::nullopt);
        InitSpecialGuestInfo(std::nullopt);
        InitOtherInfo(std::nullopt);
        InitIslandInfo(std::nullopt);
        InitResourceStationDataInfo(std::nullopt);
        InitGuideInfo(std::nullopt);
        playerInfo.SkipResaveGuideInfo = true;
        // The marker and the default records land together, so a store never holds one
        // without the other.
        SavePlayerDataInfo();
    } else {
        isFirstLogin = false;
        loadDataInfo();
    }
    RefreshCollectionsBuff();
    // The image cache of the run starts from the save's dictionary.
    StorageImage::Instance().init(img_dic);
    isLoadKeyChar = true;
    // Taken after RefreshCollectionsBuff, because that call can still repair collections and its
    // findings belong in the same report.
    if (std::vector<std::string> report = StorageUtil::TakeLoadReport(); !report.empty()) {
        GameDataHost::Current().OnLoadRepairs(report);
    }
}

void GameData::KeepRecordsBeforeFirstStart() {
    engine::KeyValueStore* store = StorageUtil::Store();
    if (store == nullptr) {
        return;
    }
    std::string kept;
    for (const std::string& key : StorageKeys()) {
        if (!store->HasKey(key)) {
            continue;
        }
        // An empty name back means that this text is kept already; the message then says so and
        // gives no new backup name.
        const std::string backup =
            StorageUtil::KeepBackup(key, store->GetString(key), ".beforefirststart");
        kept += (kept.empty() ? "" : ", ") +
                (backup.empty() ? key + " (kept already)" : key + " as " + backup);
    }
    if (!kept.empty()) {
        E("UnserializeData(): the first-login marker and the player record are missing; the "
          "records found are kept before a new game replaces them: {0}",
          kept);
        // The last argument tells whether a new backup was made. The text " as " appears only in
        // entries that name one, so a list made up of "(kept already)" entries gives false.
        StorageUtil::Report(playerInfo._storageKey,
                            "the player record is missing, so a new game starts (the records "
                            "found are kept: " +
                                kept + ")",
                            kept.find(" as ") != std::string::npos);
    }
}

void GameData::loadDataInfo() {
    engine::KeyValueStore* store = StorageUtil::Store();
    // Read from the store (not from a cloud text), a record missing from a save that holds the
    // others was lost: that is told like a record that cannot be read.
    const bool fromStore = store != nullptr && !(StorageUtil::needLoadCloudData &&
                                                 !ConstValue::CLOUND_SERVER_DATA.empty());
    // Logs and reports a missing record but does not stop the load; the step that reads the record
    // falls back to its defaults.
    auto expect = [&](const std::string& key) {
        if (fromStore && !store->HasKey(key)) {
            E("loadDataInfo(): record {0} is missing from the save; its defaults are used", key);
            StorageUtil::Report(key, "is missing from the save; it starts from its defaults", true);
        }
    };
    expect(playerInfo._storageKey);
    if (auto player = StorageUtil::GetObj<PlayerDataInfo>("PlayerDataInfo")) {
        playerInfo = std::move(*player);
    } else {
        E("loadDataInfo(): the player record is missing or unreadable; a new player record is "
          "used");
        playerInfo = PlayerDataInfo();
    }
    // Has to run before the boards are fitted and the other records are read: slot counts and
    // unlocks follow the player's level, which may be corrected here.
    ClampPlayerValues();
    {
        const auto& icons = playerInfo.AvatarIcons().All;
        // Counted before FixedOldUserAvatarIconsData erases the repeats, so that the stored text
        // is kept first. Three such icons are reported as dropping 2.
        const auto facebook = std::count_if(icons.begin(), icons.end(), [](const auto& icon) {
            return icon.Type == AvatarIconType::FaceBook;
        });
        if (facebook > 1) {
            StorageUtil::KeepBeforeRepair(playerInfo._storageKey,
                                          "the avatar repair keeps one Facebook icon and drops " +
                                              std::to_string(facebook - 1));
        }
    }
    FixedOldUserAvatarIconsData(playerInfo.AvatarIcons());
    // The events' boards are part of the player record, so they are fitted here; the islands'
    // boards are fitted in InitIslandInfo.
    for (auto& [key, event] : playerInfo.EventDatas) {
        FitBoardToGrid(event.MergeItemsInfo, playerInfo._storageKey, "event " + key);
    }
    for (const char* key : {"ExploreDataInfo", "WarPlatformInfo", "ShopInfo", "SpecialGuestInfo",
                            "OtherDataInfo", "IslandInfo", "ResourceStationDataInfo"}) {
        expect(key);
    }
    InitExploreData(StorageUtil::GetObj<ExploreDataInfo>("ExploreDataInfo"));
    InitWarPlatformInfo(StorageUtil::GetObj<WarPlatformInfo>("WarPlatformInfo"));
    InitShopInfo(StorageUtil::GetObj<ShopInfo>("ShopInfo"));
    InitSpecialGuestInfo(StorageUtil::GetObj<SpecialGuestInfo>("SpecialGuestInfo"));
    InitOtherInfo(StorageUtil::GetObj<OtherDataInfo>("OtherDataInfo"));
    InitIslandInfo(StorageUtil::GetObj<IslandInfo>("IslandInfo"));
    InitResourceStationDataInfo(
        StorageUtil::GetObj<ResourceStationDataInfo>("ResourceStationDataInfo"));
    // The guide record is read whenever the save holds it: a player record that could not be
    // read (whose default says the guide is not yet stored as a record) must not have the
    // tutorial rebuilt from the older entries over a valid record.
    const bool guideStored = fromStore
                                 ? store->HasKey(GuideInfo::_storageKey)
                                 : !StorageUtil::GetCloudDataByKey(GuideInfo::_storageKey).empty();
    if (playerInfo.SkipResaveGuideInfo || guideStored) {
        expect(GuideInfo::_storageKey);
        InitGuideInfo(StorageUtil::GetObj<GuideInfo>(GuideInfo::_storageKey));
        playerInfo.SkipResaveGuideInfo = true;
    } else {
        // No stored guide record: the guide starts from its defaults, the data host gets the store
        // to carry the older entries over, and the flag set afterwards sends later loads to the
        // guide record.
        InitGuideInfo(std::nullopt);
        if (StorageUtil::Store() != nullptr) {
            GameDataHost::Current().ResaveGuideInfo(*StorageUtil::Store());
        }
        playerInfo.SkipResaveGuideInfo = true;
    }
    // Runs last because InitIslandInfo may have corrected the highest house, and the completed
    // states are derived from it.
    InitHouseBuildState();
}

// ---------------------------------------------------------------------------------------------
// Save

namespace {

// Reports a save-all's outcome to the data host and, once stored, sends the cloud copy.
void ReportSaveOutcome(const std::weak_ptr<bool>& iOnDisk, const engine::StoreError& iError,
                       bool iStaged) {
    // The flag is held weakly because a background save can finish after its GameData is gone. The
    // outcome still goes to the data host in that case.
    std::shared_ptr<bool> onDisk = iOnDisk.lock();
    // A flush without an error still counts as failed when one of the records could not be staged.
    // Such a save does not set the on-disk flag and sends no cloud copy.
    if (!iStaged || iError.code != engine::StoreErrorCode::None) {
        const std::string reason = iError.code != engine::StoreErrorCode::None
                                       ? iError.message
                                       : std::string("a record could not be written");
        GameLog::Error("GameData",
                       "SavePlayerDataInfo(): the save failed (" + reason + "); " +
                           (onDisk != nullptr && *onDisk ? "the last save is kept"
                                                         : "nothing has been saved yet"));
        GameDataHost::Current().OnSaveOutcome(false, reason);
        return;
    }
    if (onDisk != nullptr) {
        *onDisk = true;
    }
    GameDataHost::Current().OnSaveOutcome(true, "");
    if (ConstValue::CAN_UPLOAD_CLOUD_DATA) {
        StorageUtil::UploadCloudData();
    }
}

}  // namespace

// With SaveWait::Background the result only says that the records were staged and the flush was
// accepted; whether the data reached the disk is told later through OnSaveOutcome. The waiting
// form returns the final outcome.
bool GameData::SavePlayerDataInfo(SaveWait iWait) {
    engine::KeyValueStore* store = StorageUtil::Store();
    if (store == nullptr || !store->IsOpen()) {
        const std::string reason = store == nullptr
                                       ? std::string("there is no save file")
                                       : "the save file " + store->Path().string() +
                                             " cannot be used (" + store->LastError().message + ")";
        E("SavePlayerDataInfo(): {0}; nothing was saved", reason);
        GameDataHost::Current().OnSaveOutcome(false, reason);
        return false;
    }
    // Every routed value is written from the normal island's records.
    GameDataHost::NormalSceneScope normalScene;

    bool staged = true;
    // The SetObj call stands left of "&& staged" on purpose: the other way round, one failed
    // record would short-circuit the later calls and leave the remaining records unstaged.
    staged = StorageUtil::SetObj(otherInfo._storageKey, otherInfo, false) && staged;
    staged = StorageUtil::SetObj(playerInfo._storageKey, playerInfo, false) && staged;
    staged = StorageUtil::SetObj(islandInfo._storageKey, islandInfo, false) && staged;
    staged = StorageUtil::SetObj(warPlatformInfo._storageKey, warPlatformInfo, false) && staged;
    // The getter is routed: with a current island it gives that island's shop, so the separate
    // shop record then holds a copy of it. The pointer is checked because the getter can return
    // null.
    if (ShopInfo* shop = shopInfo()) {
        staged = StorageUtil::SetObj(shop->_storageKey, *shop, false) && staged;
    }
    staged = StorageUtil::SetObj(specialGuestInfo._storageKey, specialGuestInfo, false) && staged;
    staged = StorageUtil::SetObj(exploreDataInfo._storageKey, exploreDataInfo, false) && staged;
    staged =
        StorageUtil::SetObj(resourceStationDataInfo._storageKey, resourceStationDataInfo, false) &&
        staged;
    if (GuideInfo* guide = GameDataHost::Current().GuideRecord()) {
        staged = StorageUtil::SetObj(std::string(GuideInfo::_storageKey), *guide, false) && staged;
    }
    std::string marker = "true";
    staged = StorageUtil::SetObj(StorageUtil::FirstLoginKey(), marker, false) && staged;

    // What was staged goes to the store's writer as one save; the durable write runs there.
    const std::weak_ptr<bool> onDisk = _saveOnDisk;
    if (iWait == SaveWait::Background) {
        // The flush is requested before staged is looked at, so the records that were staged are
        // still written when another one failed; the callback then reports the failure.
        return store->FlushInBackground([onDisk, staged](const engine::StoreError& iError) {
            ReportSaveOutcome(onDisk, iError, staged);
        }) && staged;
    }
    const bool flushed = store->Flush();
    ReportSaveOutcome(onDisk, flushed ? engine::StoreError{} : store->LastError(), staged);
    return staged && flushed;
}

// ---------------------------------------------------------------------------------------------
// Init steps

void GameData::InitExploreData(std::optional<ExploreDataInfo> r) {
    exploreDataInfo = r ? std::move(*r) : ExploreDataInfo();
    if (!r) {
        return;
    }
    // The ticket timer counts up to the recovery time; a ticket count is never negative.
    ExploreDataInfo& e = exploreDataInfo;
    // The highest valid timer is one below the recovery time, so a timer equal to the full time
    // comes down by 1 and a timer of -5 becomes 0.
    const int timer =
        std::clamp(e.RecoverTicketTime(), 0, ConstValue::RECOVER_EXPLORE_TICKET_TIME - 1);
    const int tickets = std::max(e.ExploreTicket(), 0);
    if (timer != e.RecoverTicketTime() || tickets != e.ExploreTicket()) {
        StorageUtil::KeepBeforeRepair(
            e._storageKey, "ticket timer " + std::to_string(e.RecoverTicketTime()) +
                               " and tickets " + std::to_string(e.ExploreTicket()) +
                               " are brought into range (" + std::to_string(timer) + ", " +
                               std::to_string(tickets) + ")");
        e.RecoverTicketTime(timer);
        // The setter raises the refresh event even for an unchanged value, so it is called only
        // when the count was really corrected.
        if (tickets != e.ExploreTicket()) {
            e.ExploreTicket(tickets);
        }
    }
}

// A saved board is adopted only when it has slots. Otherwise this is treated as having no board:
// ResetPlatformInfo empties the old board and those of the valid events, and whatever would be
// lost by that has its text kept first.
void GameData::InitWarPlatformInfo(std::optional<WarPlatformInfo> r) {
    if (r && !r->unitInfoList.empty()) {
        // Fitting comes before adopting, because RefreshPlatformInfo only adds missing slots and
        // does not remove any that lie outside the grid.
        FitBoardToGrid(*r, r->_storageKey, "the board from before islands");
        warPlatformInfo = std::move(*r);
        RefreshPlatformInfo();
    } else {
        if (r && !r->tempItemList.empty()) {
            StorageUtil::KeepBeforeRepair(r->_storageKey,
                                          "the board has no slots; its " +
                                              std::to_string(r->tempItemList.size()) +
                                              " waiting items go with it");
        }
        // Emptying the boards drops the items on the events' boards (kept in the player record).
        bool itemsOnEventBoards = false;
        for (auto& [key, event] : playerInfo.GetValidEventDatas()) {
            for (const PlatformUnitInfo& slot : event->MergeItemsInfo.unitInfoList) {
                // ItemId -1 marks an empty slot, so one slot with any other value is enough to
                // need a backup.
                itemsOnEventBoards = itemsOnEventBoards || slot.ItemId != -1;
            }
        }
        if (itemsOnEventBoards) {
            StorageUtil::KeepBeforeRepair(playerInfo._storageKey,
                                          "there is no saved board from before islands, so the "
                                          "events' boards are emptied");
        }
        ResetPlatformInfo();
    }
}

void GameData::InitShopInfo(std::optional<ShopInfo> r) {
    if (r && !r->unitInfoList.empty()) {
        auto& units = r->unitInfoList;
        auto unknown = [](const ShopUnitInfo& u) {
            return EntityData_ManCfgMgr::Instance().GetDataByID(u.Id) == nullptr;
        };
        // Counted before the erase, so the backup is taken while the record is still unchanged,
        // and only when there is something to drop.
        if (const auto n = std::count_if(units.begin(), units.end(), unknown); n > 0) {
            StorageUtil::KeepBeforeRepair(
                r->_storageKey,
                std::to_string(n) + " shop units of workers not in the tables are dropped");
        }
        units.erase(std::remove_if(units.begin(), units.end(), unknown), units.end());
        LoadRepair repair(r->_storageKey);
        CheckShopUnits(repair, *r, "");
        // Applied before the record is handed to the setter, because the setter copies it and
        // later repairs would not reach that copy.
        repair.Apply();
        shopInfo(*r);
    }
    // Runs with or without a saved record: it adds units for workers the record lacks and renews
    // the price of units whose count is 0.
    ResetShopInfo(nullptr);
}

void GameData::InitSpecialGuestInfo(std::optional<SpecialGuestInfo> r) {
    if (r && r->ReadProblems() > 0) {
        StorageUtil::KeepBeforeRepair(r->_storageKey,
                                      std::to_string(r->ReadProblems()) +
                                          " saved guest values could not be read and are skipped");
    }
    if (r && !r->guestInfoDict.empty()) {
        auto unknown = [](const auto& entry) {
            return EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(entry.first) ==
                   nullptr;
        };
        const auto n = std::count_if(r->guestInfoDict.begin(), r->guestInfoDict.end(), unknown);
        if (n > 0) {
            StorageUtil::KeepBeforeRepair(
                r->_storageKey, std::to_string(n) + " guests not in the tables are dropped");
        }
        std::erase_if(r->guestInfoDict, unknown);
        specialGuestInfo = *r;
    }
    // Brings adopted guests in line with their lock state and adds a locked entry for each table
    // row without one.
    ResetSpecialGuestInfo();
    if (r) {
        // The adopted record is the root's own copy.
        SpecialGuestInfo& adopted = r->guestInfoDict.empty() ? *r : specialGuestInfo;
        // ResetSpecialGuestInfo marks an unlocked guest for the star-up effect when it lifts it to
        // level 1. Those marks come from the repair and not from play, so they are cleared after a
        // load.
        for (auto& [id, guest] : adopted.guestInfoDict) {
            guest.NeedPlayStarUpEffect(false);
        }
    }
}

void GameData::InitOtherInfo(std::optional<OtherDataInfo> r) {
    if (r) {
        otherInfo = std::move(*r);
        if (otherInfo.NormalChestWaitTime < 0) {
            StorageUtil::KeepBeforeRepair(otherInfo._storageKey,
                                          "chest wait time " +
                                              std::to_string(otherInfo.NormalChestWaitTime) +
                                              " is brought into range (0)");
            otherInfo.NormalChestWaitTime = 0;
        }
        // Reads the level from the player record, which is loaded earlier. From the unlock level
        // on, the click mark becomes 1 whatever the record held.
        if (playerInfo.UserLevel() >= ConstValue::GetUnlockLevel(FuncUnLockType::Museum)) {
            otherInfo.UnlockMuseumClick = 1;
        }
    } else {
        otherInfo = OtherDataInfo();
    }
}

// A record is adopted only when it has house records. Islands without houses are not taken over:
// their text is kept and ResetIslandInfo builds new entries. The same call completes an adopted
// record, so it runs in each case.
void GameData::InitIslandInfo(std::optional<IslandInfo> r) {
    if (r && !r->houseInfoList.empty()) {
        auto& houses = r->houseInfoList;
        auto unknown = [](HouseInfo& h) {
            return EntityData_HouseCfgMgr::Instance().GetDataByID(h.HouseId()) == nullptr;
        };
        if (const auto n = std::count_if(houses.begin(), houses.end(), unknown); n > 0) {
            StorageUtil::KeepBeforeRepair(
                r->_storageKey, std::to_string(n) + " house records not in the tables are dropped");
        }
        houses.erase(std::remove_if(houses.begin(), houses.end(), unknown), houses.end());
        for (auto& [id, island] : r->DicIslandData) {
            FitBoardToGrid(island.MergeItemsInfo, r->_storageKey, "island " + std::to_string(id));
        }
        CheckIslandValues(*r);
        islandInfo = std::move(*r);
    } else if (r && !r->DicIslandData.empty()) {
        StorageUtil::KeepBeforeRepair(r->_storageKey,
                                      "the record holds islands but no house records; a new "
                                      "record replaces it");
    }
    if (!isFirstLogin) {
        // Has to run before ResetIslandInfo, which marks the houses below the highest one as
        // finished. Here the build progress is still as saved, so the highest house can be worked
        // out from it.
        CheckMaxHouseId();
    }
    ResetIslandInfo();
}

// Gathers the findings for gold, shops, houses and stations in one LoadRepair and ends with one
// Apply. Some findings refer to fields inside the record, so the caller moves it only after this
// returns.
void GameData::CheckIslandValues(IslandInfo& ioIslands) {
    LoadRepair repair(ioIslands._storageKey);
    for (auto& [id, island] : ioIslands.DicIslandData) {
        const std::string which = "island " + std::to_string(id) + " ";
        repair.Amount(which + "Gold", island.Gold);
        repair.Amount(which + "offline gold", island.OfflineGoldPending.gold, true);
        CheckShopUnits(repair, island.ShopInfo, which);
    }
    constexpr int kNoTop = std::numeric_limits<int>::max();
    for (HouseInfo& house : ioIslands.houseInfoList) {
        const std::string which = "house " + std::to_string(house.HouseId()) + " ";
        // A house is built block by block up to its block count (which reads finished).
        const int blocks = GameDataHost::Current().FinishedBuildIndex(house.HouseId());
        // A house with 40 blocks accepts build indexes 0 to 40, where 40 reads as finished.
        // Without a known block count there is no upper limit and only negative values are out of
        // range.
        const int top = blocks > 0 ? blocks : kNoTop;
        repair.InRange(which + "BuildIndex", house.BuildIndex(), 0, top,
                       [&house](int v) { house.BuildIndex(v); });
        repair.InRange(which + "StepIndex", house.StepIndex(), 0, kNoTop,
                       [&house](int v) { house.StepIndex(v); });
        for (ReservedBuildJob& job : house.ReservedBuildJobs()) {
            repair.InRange(which + "reserved job CurBuildIndex", job.CurBuildIndex, 0, top);
            repair.InRange(which + "reserved job CurStepIndex", job.CurStepIndex, 0, kNoTop);
            repair.InRange(which + "reserved job CanBuildIndex", job.CanBuildIndex, 0, top);
        }
        for (ResourceStationData& station : house.ResourceStationDataList()) {
            repair.Amount(which + "station Blood", station.Blood);
            repair.Amount(which + "station ResourceNum", station.ResourceNum);
        }
    }
    repair.Apply();
}

// Walks the house table in its order; the last house that counts as reached wins, and -1 means
// none. A house is reached when it has blocks of its own or when the house before it is finished.
// With house 1 finished and houses 2 and 3 untouched, house 1 sets nextIsReached, house 2 becomes
// the result and house 3 changes nothing, so 2 is returned.
int GameData::HouseFromBuildProgress() {
    int found = -1;
    bool nextIsReached = false;
    for (const auto& [id, row] : EntityData_HouseCfgMgr::Instance().Dict()) {
        if (!row || row->Tag == 1) {
            continue;  // the event's house is no step of the islands
        }
        // Checked before the house record is looked up, so a reached house counts even when the
        // save has no record of it.
        if (nextIsReached) {
            found = id;
            nextIsReached = false;
        }
        HouseInfo* house = islandInfo.GetHouse(id);
        if (house == nullptr) {
            continue;
        }
        if (house->BuildIndex() > 0) {
            found = id;
        }
        const int blocks = GameDataHost::Current().FinishedBuildIndex(id);
        nextIsReached = blocks > 0 && house->BuildIndex() >= blocks;
    }
    return found;
}

// Leaves the saved highest house alone when it was read and is a house of the islands. A missing,
// unknown or event house (Tag 1) is replaced by the one the build progress shows.
void GameData::CheckMaxHouseId() {
    const int saved = playerInfo.MaxHouseId();
    const auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(saved);
    const bool read = playerInfo.MaxHouseIdRead();
    if (read && row != nullptr && row->Tag != 1) {
        return;
    }
    const int fromProgress = HouseFromBuildProgress();
    // No progress at all gives -1; the value the player record already holds then stays in use.
    const int house = fromProgress > 0 ? fromProgress : saved;
    LoadRepair repair(playerInfo._storageKey);
    const std::string why =
        read ? "the highest house " + std::to_string(saved) + " is no house of the tables"
             : std::string("the highest house is missing");
    repair.Other(
        why + "; the house the build progress shows, " + std::to_string(house) + ", is used",
        [this, house] {
            playerInfo.BeginRead(true);
            playerInfo.MaxHouseId(house);
            playerInfo.EndRead();
        });
    repair.Apply();
}

void GameData::InitResourceStationDataInfo(std::optional<ResourceStationDataInfo> r) {
    if (r && !r->ResourceStationDataList.empty()) {
        LoadRepair repair(r->_storageKey);
        for (ResourceStationData& station : r->ResourceStationDataList) {
            const std::string which = "station " + std::to_string(station.InstanceId) + " ";
            repair.Amount(which + "Blood", station.Blood);
            repair.Amount(which + "ResourceNum", station.ResourceNum);
        }
        repair.Apply();
        resourceStationDataInfo = std::move(*r);
    } else {
        // Cleared explicitly, so stations held from before this call do not stay when the record
        // is missing or empty.
        resourceStationDataInfo.ResourceStationDataList.clear();
    }
}

void GameData::InitGuideInfo(std::optional<GuideInfo> r) {
    // The guide record belongs to the data host; when the host has none, the loaded record is not
    // stored anywhere here.
    if (GuideInfo* guide = GameDataHost::Current().GuideRecord()) {
        *guide = r ? std::move(*r) : GuideInfo();
    }
}

// ---------------------------------------------------------------------------------------------
// Repairs

void GameData::ResetShopInfo(IslandData* iIslandData) {
    // Null stands for the routed shop. shopInfo() itself calls this method with an island when
    // that island's shop is empty; as the pointer is not null then, the call does not come back to
    // shopInfo().
    ShopInfo* target = iIslandData != nullptr ? &iIslandData->ShopInfo : shopInfo();
    if (target == nullptr) {
        return;
    }
    int index = 0;
    for (const auto& [id, row] : EntityData_ManCfgMgr::Instance().Dict()) {
        if (row) {
            ShopUnitInfo* unit = target->GetShopUnitInfoById(id);
            if (unit == nullptr) {
                ShopUnitInfo fresh;
                fresh.Index = index;
                fresh.Id = id;
                fresh.Count = 0;
                fresh.Price = row->Price;
                target->unitInfoList.push_back(std::move(fresh));
            } else if (unit->Count <= 0) {
                // Only units with count 0 follow the table's price. Once the count is above 0, the
                // price has its own saved value, which a reset here would lose.
                unit->Price = row->Price;
            }
        }
        // Advances for each row, also for units already present, so a new unit's Index is its
        // worker's place in the table.
        ++index;
    }
}

// Completes the island record from the tables, then brings the values that depend on it in line:
// guests' work houses, achievements, the current and highest island, and the build progress of
// earlier houses. It runs on first starts and on loads, so its steps have to leave existing saved
// entries in place.
void GameData::ResetIslandInfo() {
    for (const auto& [id, row] : EntityData_HouseCfgMgr::Instance().Dict()) {
        if (islandInfo.GetHouse(id) == nullptr) {
            HouseInfo house;
            house.HouseId(id);
            islandInfo.houseInfoList.push_back(std::move(house));
        }
    }
    for (const auto& [id, row] : EntityData_IslandCfgMgr::Instance().Dict()) {
        // The older single-island values are copied only while the entry is being created. A saved
        // island keeps its own gold, board and shop on later loads.
        if (!islandInfo.DicIslandData.contains(id)) {
            IslandData data;
            ResetShopInfo(&data);
            if (id == ConstValue::INITIAL_ISLAND_ID) {
                // The first island takes over the values kept from before islands existed.
                data.OfflineTime = playerInfo.OfflineTime();
                data.MaxItemId = playerInfo.MaxItemId();
                data.Gold = playerInfo.GetGold();
                for (const PlatformUnitInfo& slot : warPlatformInfo.unitInfoList) {
                    data.MergeItemsInfo.unitInfoList.push_back(slot);
                }
                for (const auto& pending : warPlatformInfo.tempItemList) {
                    data.MergeItemsInfo.tempItemList.push_back(pending);
                }
                if (ShopInfo* legacy = shopInfo()) {
                    // Copies by position and stops at the shorter list: with 12 table units and 10
                    // older ones, the first 10 are replaced and the last 2 keep the table's
                    // values.
                    const std::size_t n =
                        std::min(data.ShopInfo.unitInfoList.size(), legacy->unitInfoList.size());
                    for (std::size_t i = 0; i < n; ++i) {
                        data.ShopInfo.unitInfoList[i] = legacy->unitInfoList[i];
                    }
                }
            }
            islandInfo.DicIslandData.emplace(id, std::move(data));
        }
        // Taken from the map after the insert, because the local data has been moved from. New and
        // saved islands both pass through the two calls below, which add missing shop units and
        // board slots.
        IslandData& entry = islandInfo.DicIslandData[id];
        ResetShopInfo(&entry);
        RefreshIslandMergeItemInfo(&entry);
    }
    for (auto& [id, guest] : specialGuestInfo.guestInfoDict) {
        auto legacy = guest.WorkHouses.find(0);
        // Key 0 holds the work house from before islands. It is copied to the first island unless
        // that island has an entry already, and the entry under 0 stays as it is.
        if (legacy != guest.WorkHouses.end() &&
            !guest.WorkHouses.contains(ConstValue::INITIAL_ISLAND_ID)) {
            guest.WorkHouses[ConstValue::INITIAL_ISLAND_ID] = legacy->second;
        }
    }
    {
        // The achievements are rebuilt from the build progress: an entry the rebuild drops (no
        // row, or a step not reached) keeps the stored text first.
        std::map<int, std::map<int, int>> before;
        for (const auto& [id, island] : islandInfo.DicIslandData) {
            // A copy is needed because ReArchiveAll changes the islands' own maps, and the
            // comparison below needs the entries from before.
            before[id] = island.ArchiveDic;
        }
        GameDataHost::Current().ReArchiveAll();
        std::size_t dropped = 0;
        for (const auto& [id, entries] : before) {
            const std::map<int, int>& after = islandInfo.DicIslandData[id].ArchiveDic;
            for (const auto& [achievement, value] : entries) {
                // Only entries with a value above 0 count as lost; dropping an entry at 0 needs no
                // backup.
                dropped += (value > 0 && !after.contains(achievement)) ? 1 : 0;
            }
        }
        if (dropped > 0 && !isFirstLogin) {
            StorageUtil::KeepBeforeRepair(islandInfo._storageKey,
                                          std::to_string(dropped) +
                                              " achievements that the build progress does not "
                                              "reach are dropped");
        }
    }

    // The highest house decides the island: the one it stands on becomes both the current and the
    // highest island. When it belongs to no island, both fall back to the first one.
    const int maxHouseId = playerInfo.MaxHouseId();
    int islandId = -1;
    int index = -1;
    if (GameDataHost::Current().IslandHouseIndex(maxHouseId, islandId, index)) {
        otherInfo.IslandId = islandId;
        otherInfo.MaxIslandId = islandId;
        for (const auto& [id, row] : EntityData_HouseCfgMgr::Instance().Dict()) {
            if (id >= maxHouseId) {
                continue;
            }
            HouseInfo* house = islandInfo.GetHouse(id);
            if (house == nullptr) {
                continue;
            }
            // A house is finished when its BuildIndex reaches its block count (a build step
            // covers several blocks).
            const int blocks = GameDataHost::Current().FinishedBuildIndex(id);
            if (blocks <= 0) {
                E("ResetIslandInfo():house {0} has no build steps; its progress is kept", id);
                continue;
            }
            // Houses below the highest one are finished by definition, whatever index was saved.
            // With highest house 3, houses 1 and 2 get their full block counts while house 3 keeps
            // its own progress.
            house->BuildIndex(blocks);
        }
    } else {
        otherInfo.IslandId = ConstValue::INITIAL_ISLAND_ID;
        otherInfo.MaxIslandId = ConstValue::INITIAL_ISLAND_ID;
    }
}

// Keeps level and lock state consistent: a locked guest has level and experience level 0, an
// unlocked one has at least 1 in both. Shards of existing guests are not touched, so pieces
// collected for a locked guest stay.
void GameData::ResetSpecialGuestInfo() {
    for (const auto& [id, row] : EntityData_SpecialGuestInfoCfgMgr::Instance().Dict()) {
        auto found = specialGuestInfo.guestInfoDict.find(id);
        if (found == specialGuestInfo.guestInfoDict.end()) {
            GuestInfo guest;
            guest.Id(id);
            guest.ExpLevel(0);
            guest.Shard(0);
            guest.Level(0);
            guest.Lock(true);
            specialGuestInfo.guestInfoDict.emplace(id, guest);
            continue;
        }
        GuestInfo& guest = found->second;
        if (guest.Lock()) {
            guest.ExpLevel(0);
            guest.Level(0);
        } else {
            if (guest.Level() < 1) {
                guest.Level(1);
                guest.NeedPlayStarUpEffect(true);
            }
            if (guest.ExpLevel() < 1) {
                guest.ExpLevel(1);
            }
        }
    }
}

// The level comes from the game data the manager knows, or is 1 when there is none. A level
// without a table row gives 0, on which AddMissingSlots adds nothing and FitBoardToGrid leaves the
// board alone.
int GameData::GetGridNum() {
    GameData* data = GameDataManager::Instance().FindGameData();
    const int level = data != nullptr ? data->playerInfo.UserLevel() : 1;
    // The player-level table is keyed by the level (its Level column is not read).
    auto row = EntityData_PlayerCfgMgr::Instance().GetDataByID(level);
    return row ? row->GridNum : 0;
}

// Makes sure that slots 0 to iCount - 1 exist, going by Index and not by position: a board with
// slots 0, 1 and 3 and a count of 5 gets 2 and 4 appended, so list order need not follow Index.
// With iEmpty the existing slots in that range lose their items; slots beyond it are not touched.
void GameData::AddMissingSlots(WarPlatformInfo& ioBoard, int iCount, bool iEmpty) {
    for (int i = 0; i < iCount; ++i) {
        PlatformUnitInfo* slot = GetPlatformInfo(ioBoard.unitInfoList, i);
        if (slot == nullptr) {
            PlatformUnitInfo fresh;
            fresh.Index = i;
            fresh.ItemId = -1;
            ioBoard.unitInfoList.push_back(fresh);
        } else if (iEmpty) {
            slot->ItemId = -1;
        }
    }
}

// Drops slots whose Index is outside 0 to count - 1 or repeats an earlier one, and returns how
// many. With a count of 4 and indexes 0, 1, 1, 6 the second 1 and the 6 go and the result is 2;
// the first of two equal indexes keeps its item.
std::size_t GameData::FitBoardToGrid(WarPlatformInfo& ioBoard, const std::string& iRecordKey,
                                     const std::string& iWhich) {
    const int count = GetGridNum();
    if (count <= 0) {
        return 0;  // no slot count known for the level: nothing to measure against
    }
    std::vector<bool> seen(static_cast<std::size_t>(count), false);
    // Remembers the indexes it has accepted, so it may run only once per slot; a second run would
    // take good slots for repeats.
    auto outside = [&seen, count](const PlatformUnitInfo& slot) {
        if (slot.Index < 0 || slot.Index >= count || seen[static_cast<std::size_t>(slot.Index)]) {
            return true;
        }
        seen[static_cast<std::size_t>(slot.Index)] = true;
        return false;
    };
    auto& slots = ioBoard.unitInfoList;
    // The marks are worked out first, so the number of dropped slots is known and the stored text
    // kept before the board changes.
    std::vector<bool> drop(slots.size(), false);
    std::size_t dropped = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        drop[i] = outside(slots[i]);
        dropped += drop[i] ? 1 : 0;
    }
    if (dropped == 0) {
        return 0;
    }
    StorageUtil::KeepBeforeRepair(
        iRecordKey, "the merge board of " + iWhich + " holds " + std::to_string(slots.size()) +
                        " slots; the level has " + std::to_string(count) + ", so " +
                        std::to_string(dropped) + " slots outside them (or repeated) are dropped");
    std::size_t i = 0;
    // The predicate ignores its slot and reads the marks by a running counter, so it depends on
    // being called once per slot, from front to back.
    std::erase_if(slots, [&drop, &i](const PlatformUnitInfo&) { return drop[i++]; });
    return dropped;
}

// Checks the number values of the player record, including those of the events stored in it, and
// ends with one Apply for the whole record.
void GameData::ClampPlayerValues() {
    PlayerDataInfo& p = playerInfo;
    LoadRepair repair(p._storageKey);
    const auto& levels = EntityData_PlayerCfgMgr::Instance().Dict();
    // The first key of the level table is the lowest valid level; with an empty table it is 1.
    // Levels above the table are not changed here.
    const int lowest = levels.Empty() ? 1 : levels.begin()->first;
    const int level = p.UserLevel();
    if (level < lowest) {
        repair.Other("level " + std::to_string(level) + " -> " + std::to_string(lowest),
                     [&p, lowest] {
                         p.BeginRead(true);
                         p.UserLevel(lowest);
                         p.EndRead();
                     });
    }
    constexpr int kNoTop = std::numeric_limits<int>::max();
    // Counters and currencies are never negative; amounts are whole decimals.
    repair.InRange("TotalTimeLength", p.TotalTimeLength, 0, kNoTop);
    repair.InRange("TodayTimeLength", p.TodayTimeLength, 0, kNoTop);
    repair.InRange("Gem", p.Gem(), 0, kNoTop, [&p](int v) { p.Gem(v); });
    repair.InRange("MergeEnergy", p.MergeEnergy(), 0, kNoTop, [&p](int v) { p.MergeEnergy(v); });
    repair.InRange("TypeGuranteeCnt", p.TypeGuranteeCnt, 0, kNoTop);
    // The game never changes the spirit maximum from its start value; a negative one is that.
    int maxSpirit = p.PlayerMaxSpiritCount();
    if (maxSpirit < 0) {
        maxSpirit = ConstValue::INITAL_PLAYER_TIMES;
        // Lower and upper limit are the same, so the repair can only land on the start value.
        repair.InRange("PlayerMaxSpiritCount", p.PlayerMaxSpiritCount(), maxSpirit, maxSpirit,
                       [&p](int v) { p.PlayerMaxSpiritCount(v); });
    }
    // Measured against the local maxSpirit, which already holds the corrected maximum. With a
    // maximum of 20, a count of 35 is out of range and its limit is 20.
    repair.InRange("PlayerSpiritCount", p.PlayerSpiritCount(), 0, maxSpirit, [&p](int v) {
        p.BeginRead(true);
        p.PlayerSpiritCount(v);
        p.EndRead();
    });
    repair.Amount("_goldV2", p._goldV2);
    repair.Amount("_accumulateGoldV2", p._accumulateGoldV2);
    repair.Amount("UserExp", p.UserExp(), [&p](const std::string& v) { p.UserExp(v); });
    // An empty reserve is filled from the tables when it is first read.
    repair.Amount(
        "CurrentBrickResources", p.CurrentBrickResources(),
        [&p](const std::string& v) { p.CurrentBrickResources(v); }, true);
    repair.Amount(
        "CurrentSoilResources", p.CurrentSoilResources(),
        [&p](const std::string& v) { p.CurrentSoilResources(v); }, true);
    repair.Amount(
        "CurrentWaterResources", p.CurrentWaterResources(),
        [&p](const std::string& v) { p.CurrentWaterResources(v); }, true);
    for (auto& [key, event] : p.EventDatas) {
        const std::string which = "event " + key + " ";
        repair.InRange(which + "TodayEventTimeLength", event.TodayEventTimeLength, 0, kNoTop);
        repair.InRange(which + "TotalEventTimeLength", event.TotalEventTimeLength, 0, kNoTop);
        repair.Amount(which + "Gold", event.Gold);
        repair.Amount(which + "AccumulateGold", event.AccumulateGold);
        CheckShopUnits(repair, event.ShopInfo, which);
    }
    repair.Apply();
}

// Checks the first unit of each worker and schedules later ones for removal: workers 5, 7, 5 give
// one repeated unit, the last. The repairs refer to the units of ioShop, so the shop has to stay
// in place until the caller has called Apply.
void GameData::CheckShopUnits(LoadRepair& ioRepair, ShopInfo& ioShop, const std::string& iWhich) {
    constexpr int kNoTop = std::numeric_limits<int>::max();
    // A shop holds one unit per worker: the first unit of each worker is the one read.
    std::set<int> seen;
    std::size_t repeated = 0;
    for (std::size_t i = 0; i < ioShop.unitInfoList.size(); ++i) {
        ShopUnitInfo& unit = ioShop.unitInfoList[i];
        if (!seen.insert(unit.Id).second) {
            ++repeated;
            continue;
        }
        const std::string which = iWhich + "shop unit " + std::to_string(unit.Id) + " ";
        ioRepair.InRange(which + "Index", unit.Index, 0, kNoTop);
        ioRepair.InRange(which + "Count", unit.Count, 0, kNoTop);
        ioRepair.Amount(which + "Price", unit.Price);
    }
    if (repeated > 0) {
        ioRepair.Other(
            iWhich + std::to_string(repeated) + " repeated shop units are dropped", [&ioShop] {
                // The removal may run after this method has returned, so it builds its own set
                // instead of using the local one. The first unit of each worker is kept, the same
                // one that was checked above.
                std::set<int> kept;
                std::erase_if(ioShop.unitInfoList,
                              [&kept](const ShopUnitInfo& u) { return !kept.insert(u.Id).second; });
            });
    }
}

void GameData::RefreshPlatformInfo() {
    const int count = GetGridNum();
    // Passing false only adds slots, so items on the board stay where they are.
    AddMissingSlots(warPlatformInfo, count, false);
    // Every island's board, not only the current one: the board of the island travelled to
    // next has the slots of the player's level at once (the load grows them all as well).
    for (auto& [id, island] : islandInfo.DicIslandData) {
        RefreshIslandMergeItemInfo(&island);
    }
    for (auto& [key, event] : playerInfo.GetValidEventDatas()) {
        AddMissingSlots(event->MergeItemsInfo, count, false);
    }
}

// Unlike RefreshPlatformInfo, this also empties existing slots. It covers the board from before
// islands and those of the valid events; the islands' boards are left out.
void GameData::ResetPlatformInfo() {
    const int count = GetGridNum();
    AddMissingSlots(warPlatformInfo, count, true);
    for (auto& [key, event] : playerInfo.GetValidEventDatas()) {
        AddMissingSlots(event->MergeItemsInfo, count, true);
    }
}

void GameData::RefreshIslandMergeItemInfo(IslandData* iIslandData) {
    if (iIslandData != nullptr) {
        AddMissingSlots(iIslandData->MergeItemsInfo, GetGridNum(), false);
    }
}

// Compares the Index field, since the position in the list can differ from it. The pointer refers
// into the list and is valid until that list changes.
PlatformUnitInfo* GameData::GetPlatformInfo(std::vector<PlatformUnitInfo>& iList, int iIndex) {
    for (PlatformUnitInfo& slot : iList) {
        if (slot.Index == iIndex) {
            return &slot;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// House build states

void GameData::InitHouseBuildState() {
    // Houses below the highest one are completed. The others get no entry here, so
    // GetHouseBuildState answers invlide for them until a state is saved.
    std::vector<int> ids = GetAllDataId<EntityData_HouseCfgMgr>();
    std::sort(ids.begin(), ids.end());
    const int maxHouseId = playerInfo.MaxHouseId();
    for (int id : ids) {
        if (id < maxHouseId) {
            SaveHouseState(id, HouseBuildState::completed);
        }
    }
}

void GameData::ResetHouseBuildState() {
    // Cleared first because the init step only sets entries; without this, states saved earlier
    // for other houses would stay.
    _buildStatus.clear();
    InitHouseBuildState();
}

void GameData::SaveHouseState(int iHouseId, HouseBuildState iState) {
    _buildStatus[iHouseId] = iState;
}

// Looks the id up without inserting, so asking about an unknown house leaves the map as it is.
HouseBuildState GameData::GetHouseBuildState(int iHouseId) const {
    auto found = _buildStatus.find(iHouseId);
    return found == _buildStatus.end() ? HouseBuildState::invlide : found->second;
}

// ---------------------------------------------------------------------------------------------
// Collections and icons

void GameData::RefreshCollectionsBuff() {
    GameDataHost& host = GameDataHost::Current();
    // The buffs are added up below, so without this clearing a second call would count them twice.
    host.ClearCollectionBuff();
    for (const auto& [id, row] : EntityData_CollectionCfgMgr::Instance().Dict()) {
        if (!row) {
            continue;
        }
        auto found = playerInfo.Collections.find(id);
        if (found == playerInfo.Collections.end()) {
            CollectionItem item;
            item.ID = id;
            item.Level = 0;
            item.Locked = true;
            item.Num = 0;
            item.Quality = row->Rarity;
            // The new entry goes through the same checks and the same buff step as a saved one,
            // starting at level 0.
            found = playerInfo.Collections.emplace(id, item).first;
        }
        CollectionItem& item = found->second;
        // A saved record the table cannot hold (edited or from an older table) is clamped.
        // A saved record the table cannot hold (edited or from an older table) is clamped, its
        // text kept first.
        const int maxLevel = static_cast<int>(row->LevelList.size());
        if (item.Num < 0 || item.Level < 0 || item.Level > maxLevel) {
            StorageUtil::KeepBeforeRepair(
                playerInfo._storageKey, "collection " + std::to_string(id) + " with " +
                                            std::to_string(item.Num) + " pieces at level " +
                                            std::to_string(item.Level) + " is brought into range");
        }
        if (item.Num < 0) {
            E("RefreshCollectionsBuff(): collection {0} had {1} pieces; set to 0", id, item.Num);
            item.Num = 0;
        }
        if (item.Level < 0 || item.Level > maxLevel) {
            const int clamped = item.Level < 0 ? 0 : maxLevel;
            E("RefreshCollectionsBuff(): collection {0} had level {1}; set to {2}", id, item.Level,
              clamped);
            item.Level = clamped;
        }
        const int level = item.Level;
        if (level < 0 || level >= static_cast<int>(row->BuffValue.size())) {
            // A level outside the row's buff list (a changed table) adds no buff.
            E("RefreshCollectionsBuff(): collection {0} has level {1} outside its buff list", id,
              level);
            continue;
        }
        // The level is used directly as the index: level 0 takes the first buff value and level 2
        // the third.
        host.AddCollectionBuff(row->BuffType, row->BuffValue[level]);
    }
    // Raised once after the loop, so listeners find the complete totals and not a partial sum.
    EventListenerManager::Instance().Trigger(ListenerType::OnRefreshCollectionBuff);
}

// Matches the avatarIcon column, not the avatar's name. The first matching row is handed out, and
// oRow is null when there is none.
bool GameData::IsAvatarIconExist(const std::string& iIconName,
                                 std::shared_ptr<EntityData_AvatarCfg>& oRow) {
    for (const auto& [id, row] : EntityData_AvatarCfgMgr::Instance().Dict()) {
        if (row && row->avatarIcon == iIconName) {
            oRow = row;
            return true;
        }
    }
    oRow = nullptr;
    return false;
}

// Converts older icon records, makes sure an icon is selected, removes repeated Facebook icons and
// then checks the selection again. The removal loses data, which is why loadDataInfo keeps the
// stored text before this call.
void GameData::FixedOldUserAvatarIconsData(AvatarIconsDataInfo& ioIcons) {
    bool anySelected = false;
    for (AvatarIconData& icon : ioIcons.All) {
        anySelected = anySelected || icon.Selected;
        if (icon.IsNewStruct) {
            continue;
        }
        const std::string name = icon.IconName.value_or("");
        // Older records may hold the icon in either field, so the name is tried first and the path
        // takes its place when the name is empty.
        const std::string lookup = name.empty() ? icon.Path.value_or("") : name;
        std::shared_ptr<EntityData_AvatarCfg> row;
        if (IsAvatarIconExist(lookup, row) &&
            (icon.Id == -1 || icon.Path.value_or("").empty() || name.empty())) {
            if (icon.Id == -1) {
                icon.Id = row->ID;
                icon.Path = row->avatarIcon;
                icon.IconName = row->avatarName;
            }
            // The mark keeps a converted icon out of later runs. That matters because IconName may
            // now hold the row's avatarName, while the lookup compares avatarIcon and could miss
            // it.
            icon.IsNewStruct = true;
        }
    }
    if (!anySelected) {
        for (AvatarIconData& icon : ioIcons.All) {
            if (icon.Type == AvatarIconType::Player) {
                icon.Selected = true;
                anySelected = true;
                break;
            }
        }
    }
    bool seenFacebook = false;
    // The first Facebook icon in list order stays and the later ones go, whichever of them is
    // selected.
    std::erase_if(ioIcons.All, [&](const AvatarIconData& icon) {
        if (icon.Type != AvatarIconType::FaceBook) {
            return false;
        }
        if (!seenFacebook) {
            seenFacebook = true;
            return false;
        }
        return true;
    });
    // Checked a second time because the selected icon may have been one of the repeats just
    // removed; the first icon left then takes its place.
    const bool selectedLeft = std::any_of(ioIcons.All.begin(), ioIcons.All.end(),
                                          [](const AvatarIconData& i) { return i.Selected; });
    if (!ioIcons.All.empty() && !selectedLeft) {
        ioIcons.All.front().Selected = true;
    }
}

// ---------------------------------------------------------------------------------------------
// Routing

ShopInfo* GameData::shopInfo() {
    GameDataHost& host = GameDataHost::Current();
    if (GameDataHost::RoutesToEvent()) {
        EventDataInfo* event = playerInfo.GetEventDataByKey(host.CurEventKey());
        if (event == nullptr) {
            std::string report = "副本数据异常：EventKey:" + host.CurEventKey() + "\n";
            for (auto& [key, valid] : playerInfo.GetValidEventDatas()) {
                report += " Each:Key:" + key + " Value:" + valid->ToString() + "\n";
            }
            host.UploadErrorLog(report, 0);
            E("shopInfo:没有副本数据!(EventKey:{0})", host.CurEventKey());
            return nullptr;
        }
        // An empty shop is filled when it is first asked for, so callers need no separate step to
        // set up an event's units.
        if (event->ShopInfo.unitInfoList.empty()) {
            event->ResetShopInfo();
        }
        return &event->ShopInfo;
    }
    if (IslandData* island = host.CurIslandData()) {
        if (island->ShopInfo.unitInfoList.empty()) {
            ResetShopInfo(island);
        }
        return &island->ShopInfo;
    }
    return &_shopInfo;
}

void GameData::shopInfo(const ShopInfo& v) {
    GameDataHost& host = GameDataHost::Current();
    if (GameDataHost::RoutesToEvent()) {
        if (EventDataInfo* event = playerInfo.GetEventDataByKey(host.CurEventKey())) {
            event->ShopInfo = v;
            return;
        }
        E("shopInfo:没有副本数据!(EventKey:{0})", host.CurEventKey());
        return;
    }
    // Outside events both copies are written. The getter prefers the current island's shop, so
    // writing _shopInfo alone would not show while an island is current.
    _shopInfo = v;
    if (IslandData* island = host.CurIslandData()) {
        island->ShopInfo = v;
    }
}

// Follows the same order as shopInfo(): event, current island, then the board from before islands.
// It does not fill an empty board, and returns null when the routed event has no record.
WarPlatformInfo* GameData::GetMergeItemsInfo() {
    GameDataHost& host = GameDataHost::Current();
    if (GameDataHost::RoutesToEvent()) {
        if (EventDataInfo* event = playerInfo.GetEventDataByKey(host.CurEventKey())) {
            return &event->MergeItemsInfo;
        }
        E("GetMergeItemsInfo():活动副本数据不存在!(EventKey:{0})", host.CurEventKey());
        return nullptr;
    }
    if (IslandData* island = host.CurIslandData()) {
        return &island->MergeItemsInfo;
    }
    return &warPlatformInfo;
}

// ---------------------------------------------------------------------------------------------
// Build cost

namespace {

// floor(iNumber * iNumerator / 10^9) for a decimal digit string, exactly.
std::string ScaleDecimal(const std::string& iNumber, std::uint64_t iNumerator) {
    // Multiply digit by digit (little-endian limbs in base 10).
    std::vector<std::uint64_t> digits;
    // Reversed, so that index i stands for 10^i and the product of cells i and j belongs in cell i
    // + j.
    for (auto it = iNumber.rbegin(); it != iNumber.rend(); ++it) {
        digits.push_back(static_cast<std::uint64_t>(*it - '0'));
    }
    // A 64-bit factor has at most 20 digits, so 21 extra cells hold any product. They also give
    // the list more than 9 cells, which the division below needs.
    std::vector<std::uint64_t> product(digits.size() + 21, 0);
    std::string factor = std::to_string(iNumerator);
    std::vector<std::uint64_t> f;
    for (auto it = factor.rbegin(); it != factor.rend(); ++it) {
        f.push_back(static_cast<std::uint64_t>(*it - '0'));
    }
    // Carries are left for later: a cell gathers at most 20 products of up to 81, far below the
    // 64-bit limit.
    for (std::size_t i = 0; i < digits.size(); ++i) {
        for (std::size_t j = 0; j < f.size(); ++j) {
            product[i + j] += digits[i] * f[j];
        }
    }
    std::uint64_t carry = 0;
    for (auto& d : product) {
        d += carry;
        carry = d / 10;
        d %= 10;
    }
    std::string text;
    // Reads from the top cell down to cell 9 and leaves out the nine lowest, which divides by 10^9
    // and rounds down. For "25" and 900000000 the product is 22500000000, and the text left is 22.
    for (std::size_t i = product.size(); i-- > 9;) {
        text += static_cast<char>('0' + product[i]);
    }
    // The unused top cells give leading zeros, which are cut off; a result made up of zeros alone
    // becomes a single "0".
    const auto first = text.find_first_not_of('0');
    return first == std::string::npos ? "0" : text.substr(first);
}

}  // namespace

// Multiplies up to three factors: the event's build ratio, the house's "costR" ratio and 1 minus
// the collections' build reduction. With 1, 0.8 and a reduction of 0.25 the ratio is 0.6, so a
// cost of 1001 becomes 600, rounded down from 600.6.
std::string GameData::GetFinalBuildCost(const EntityData_achievementCfg& iRow) {
    double ratio = 1.0;
    GameDataHost& host = GameDataHost::Current();
    if (GameDataHost::RoutesToEvent()) {
        if (EventDataInfo* event = playerInfo.GetEventDataByKey(host.CurEventKey())) {
            const double build = event->Settings.BuildRatio;
            // The server's ratio is checked as the remote cost ratio is: a ratio that is not a
            // positive finite number would make every step free, so 1 applies.
            if (!std::isfinite(build) || build <= 0.0) {
                E("GetFinalBuildCost(): build ratio {0} of event {1} is not a positive number; "
                  "ignored",
                  build, host.CurEventKey());
            } else {
                ratio = build;
            }
        }
    }
    ratio *= GameDataManager::Instance().GetRatioByIdWithKey(iRow.HouseID, "costR");
    ratio *= 1.0 - GameDataHost::Current().CollectionBuff(
                       static_cast<int>(CollectionBuffType::reduceBuild));
    // Without any change the table's text is returned as it stands, without a digit check or a
    // conversion.
    if (ratio == 1.0) {
        return iRow.Need;
    }
    // ScaleDecimal turns characters into digits without checking them, so a sign, a point or an
    // empty text has to be stopped here.
    const bool digitsOnly =
        !iRow.Need.empty() && std::all_of(iRow.Need.begin(), iRow.Need.end(),
                                          [](char c) { return c >= '0' && c <= '9'; });
    if (!digitsOnly) {
        E("GetFinalBuildCost(): achievement {0} has no whole-number cost \"{1}\"", iRow.ID,
          iRow.Need);
        return iRow.Need;
    }
    // Written as a negated comparison so that a NaN ratio ends up here as well.
    if (!(ratio > 0.0) || !std::isfinite(ratio)) {
        // A cost is never negative: a buff of 100% or more makes the step free.
        return "0";
    }
    // The ratio becomes a whole number of billionths, which also removes floating-point noise:
    // 0.6000000000000001 gives 600000000. From there on the calculation is exact, however long the
    // cost is.
    const double scaled = std::round(ratio * 1e9);
    // Stays below the largest unsigned 64-bit value, about 1.84e19, because converting a larger
    // double would be undefined. The limit corresponds to a ratio of 1.8e10.
    if (scaled >= 1.8e19) {
        E("GetFinalBuildCost(): ratio {0} out of range; the table cost is used", ratio);
        return iRow.Need;
    }
    return ScaleDecimal(iRow.Need, static_cast<std::uint64_t>(scaled));
}

}  // namespace hx
