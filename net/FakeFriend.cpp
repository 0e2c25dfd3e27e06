/*
 * Makes up bot friends whose house, gold, level and work points follow the player's progress.
 * Constructing one runs GenFakeFriendData, which loads the record saved under the bot's user id,
 * derives a new one and saves it again, so even a temporary object writes to storage. Gold and
 * level are renewed at most once per local day, guarded by time stamps in the key-value store. The
 * bot type picks the entry in the name, picture, house and level tables.
 */
#include "net/FakeFriend.h"

#include <algorithm>
#include <cmath>

#include "core/ArrayUtil.h"
#include "core/NumberUtil.h"
#include "core/TimeUtil.h"
#include "core/UIHelp.h"
#include "core/UtilsJson.h"
#include "data/config/EntityData_FarmLandCfgMgr.h"
#include "data/config/EntityData_FishingSpotCfgMgr.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/PlayerDataInfo.h"
#include "data/save/StorageUtil.h"
#include "data/save/WorkerType.h"
#include "engine/storage/KeyValueStore.h"
#include "net/ServerUtil.h"
#include "net/SocialContactManager.h"
#include "world/IslandController.h"

namespace hx {

namespace {

PlayerDataInfo* Player() {
    GameData* data = GameDataManager::Instance().FindGameData();
    return data != nullptr ? &data->playerInfo : nullptr;
}

// A refresh time of the store holds for the rest of its local day.
bool RefreshedToday(std::int64_t iStamp, std::int64_t iNow) {
    // A stamp of 0 means never refreshed. A stamp ahead of the clock still counts as today, so
    // setting the clock back brings no extra refresh.
    return iStamp > 0 && (iStamp >= iNow || TimeUtil::isOneDay(iStamp, iNow));
}

int StoredInt(const std::string& iKey) {
    engine::KeyValueStore* store = StorageUtil::Store();
    // Without a store the answer is 0, which RefreshedToday reads as never refreshed.
    return store != nullptr ? store->GetInt(iKey, 0) : 0;
}

void StoreInt(const std::string& iKey, std::int64_t iValue) {
    if (engine::KeyValueStore* store = StorageUtil::Store()) {
        store->SetInt(iKey, static_cast<int>(iValue));
        store->FlushInBackground();
    }
}

// A gold text as a whole number of digits ("" when it is no number).
std::string WholeGold(const std::string& iGold) {
    // Digits are passed on as text and never go through a double, so very long amounts keep every
    // digit.
    if (NumberUtil::IsDigits(iGold)) {
        return iGold;
    }
    if (NumberUtil::IsNumeric(iGold)) {
        // Other numbers are raised to at least 0 and rounded down: 12.7 becomes 12 and -3.5
        // becomes 0.
        return UIHelp::CvtDouble(std::floor(std::max(0.0, NumberUtil::ConvertToNumber(iGold))),
                                 true);
    }
    return "";
}

// The island's lowest house and the top house the bots build below.
std::pair<int, int> IslandRange() {
    IslandController& islands = IslandController::Instance();
    int bottom = islands.GetIslandMinHouseId(-1);
    int top = islands.GetCurIslandMaxHouseId(-1);
    if (PlayerDataInfo* player = Player()) {
        // Bots are measured against the player's own highest house when that lies below the
        // island's.
        top = std::min(top, player->MaxHouseId());
    }
    if (bottom <= 0) {
        bottom = ConstValue::MIN_HOUSE_ID;
    }
    // The top is never below the bottom, so callers can rely on an ordered pair even for a player
    // who has hardly started.
    return {bottom, std::max(top, bottom)};
}

}  // namespace

FakeFriend::FakeFriend(FakeFriendType iType) : fakeFriendType(iType) {
    FakeFriendServerData = GenFakeFriendData();
}

std::mt19937& FakeFriend::Rng() {
    // One generator serves all bots, so after Seed the results depend on the order in which draws
    // are made.
    static std::mt19937 rng(std::random_device{}());
    return rng;
}

void FakeFriend::Seed(std::uint32_t iSeed) {
    Rng().seed(iSeed);
}

int FakeFriend::Draw(int iMin, int iMax) {
    // The bounds may come in either order, and both ends can be drawn.
    std::uniform_int_distribution<int> pick(std::min(iMin, iMax), std::max(iMin, iMax));
    return pick(Rng());
}

std::string FakeFriend::FakeName(FakeFriendType iType) {
    return FAKE_FRIEND_NAME_POOL[static_cast<std::size_t>(iType)];
}

// The id is also the key of the saved record and the end of both time stamp keys, so changing its
// form would leave the stored data unread.
std::string FakeFriend::FakeUserId(FakeFriendType iType) {
    return FakeName(iType) + "-Fake-" + FAKE_FRIEND_UID_POOL[static_cast<std::size_t>(iType)];
}

std::string FakeFriend::GetFakeName() const {
    return FakeName(fakeFriendType);
}

std::string FakeFriend::GetFakeHeadImgPath() const {
    return FAKE_FRIEND_HEAD_POOL[Slot()];
}

std::string FakeFriend::getFakeUserID() const {
    return FakeUserId(fakeFriendType);
}

ReqResSnsFriendData FakeFriend::GenFakeFriendData() {
    const std::string userId = getFakeUserID();
    // Stays empty when nothing was stored; gold, level and steal counts each have their own
    // fallback for that.
    std::optional<ReqResSnsFriendData> saved;
    if (std::optional<std::string> text = ServerUtil::LoadLocalData(userId);
        text && !text->empty()) {
        saved = UtilsJson<ReqResSnsFriendData>::ConvertFromJsonString(*text, userId);
    }
    const int houseId = GetHouseId();
    const std::int64_t now = SocialContactManager::Now();
    ReqResSnsFriendData result;
    std::shared_ptr<EntityData_HouseCfg> house =
        EntityData_HouseCfgMgr::Instance().GetDataByID(houseId);
    // Turns a list of point ids into work records. The position in the list picks the worker, and
    // skipped ids still count: in "5,0,8" the 0 is dropped and 8 gets the third worker, not the
    // second.
    auto points = [&](const std::string& iIds, bool iFarm) {
        std::vector<SnsOperatedRecord> list;
        const std::vector<int> ids =
            ArrayUtil::GetListBySplitStr(iIds).value_or(std::vector<int>{});
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const int id = ids[i];
            if (id <= 0) {
                continue;
            }
            const bool rowFound =
                iFarm ? EntityData_FarmLandCfgMgr::Instance().GetDataByID(id) != nullptr
                      : EntityData_FishingSpotCfgMgr::Instance().GetDataByID(id) != nullptr;
            if (!rowFound) {
                E(iFarm ? "GenFakeFriendData():农场数据取得失败!!请检测Excel表 - "
                          "EntityData_FarmLand(id:{0})"
                        : "GenFakeFriendData():渔点数据取得失败!!请检测Excel表 - "
                          "EntityData_FishingSpot(id:{0})",
                  id);
                continue;
            }
            const int index = static_cast<int>(i);
            const int workerId = iFarm ? GetFarmerId(index) : GetFisherId(index);
            if (workerId <= 0) {
                continue;  // no i-th worker of that kind
            }
            std::shared_ptr<EntityData_SpecialGuestInfoCfg> guest =
                EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(workerId);
            if (guest == nullptr) {
                E("GenFakeFriendData():特殊工人数据取得失败!!请检测Excel表 - "
                  "EntityData_SpecialGuestInfo(id:{0})",
                  workerId);
                continue;
            }
            SnsOperatedRecord record;
            record.specialWorkerId = workerId;
            record.index = 0;
            record.entityId = guest->RelevantID;
            record.startWorkingTime = static_cast<int>(now);
            record.haveStolenCount = GetStealCount(houseId, iFarm, now, saved, index);
            record.haveWateringCount = GetWaterCount();
            list.push_back(record);
        }
        return list;
    };
    // An unknown house leaves both lists empty, while gold, level and name are still filled in.
    if (house != nullptr) {
        result.farmServerDataList = points(house->FarmLandIDs, true);
        result.fishServerDataList = points(house->FisheryIDs, false);
    }
    result.houseId = houseId;
    FakeFriendServerData.houseId = houseId;  // the gold pool reads the house
    result.gold = getFakeGold(saved, userId);
    result.user_level = GetFakeFriendLevel(saved, userId);
    result.user_id = userId;
    result.nickname = GetFakeName();
    // Assigned before SaveData, which writes this member and not the local result.
    FakeFriendServerData = result;
    SaveData();
    return result;
}

int FakeFriend::GetHouseId() const {
    const auto [bottom, top] = IslandRange();
    // With a top of 20 and an offset of 3 the bot lives in house 17; if the lowest house is 18, it
    // moves up to 18.
    return std::max(top - FAKE_FRIEND_HOUSE_OFFSET[Slot()], bottom);
}

std::string FakeFriend::getFakeGold(const std::optional<ReqResSnsFriendData>& iSaved,
                                    const std::string& iUserId) {
    const std::string key = kGoldTimeKey + iUserId;
    const std::int64_t now = SocialContactManager::Now();
    const std::string savedGold = iSaved ? iSaved->gold : std::string();
    // Within the same day the saved gold is returned unchanged, so rebuilding the bots does not
    // make them richer.
    if (RefreshedToday(StoredInt(key), now)) {
        return savedGold.empty() ? std::string(kFirstGold) : savedGold;
    }
    // Growth needs an earlier amount; a bot without a numeric one starts at kFirstGold.
    const std::string gold =
        NumberUtil::IsNumeric(savedGold) ? _getFakeGold(savedGold) : std::string(kFirstGold);
    StoreInt(key, now);
    return gold;
}

std::string FakeFriend::_getFakeGold(const std::string& iLast) const {
    const std::string last = WholeGold(iLast);
    // Grows the last amount by a tenth using text arithmetic, so 800 becomes 880. Multiplying
    // before dividing avoids losing the last digit.
    const std::string grown = last.empty()
                                  ? std::string("0")
                                  : NumberUtil::GalaxyDiv(NumberUtil::GalaxyMut(last, "11"), "10");
    // A percentage for the base amount of the bot's house. It is drawn before the position is
    // checked, so a house past the pool uses up a draw too.
    const int r = Draw(50, 119);
    const int position = FakeFriendServerData.houseId - IslandRange().first;
    if (position < 0 || position >= static_cast<int>(FAKE_GOLDE_POOL.size())) {
        return grown;  // no base gold past the pool
    }
    const std::string target = NumberUtil::GalaxyDiv(
        NumberUtil::GalaxyMut(FAKE_GOLDE_POOL[static_cast<std::size_t>(position)],
                              std::to_string(r)),
        "100");
    // The larger amount wins: a base of 1000 at 80 percent gives 800, which loses to a grown 880,
    // while 115 percent gives 1150 and wins.
    return NumberUtil::CompareTwoStringNum(target, grown) > 0 ? target : grown;
}

int FakeFriend::GetFakeFriendLevel(const std::optional<ReqResSnsFriendData>& iSaved,
                                   const std::string& iUserId) {
    const std::string key = kLevelTimeKey + iUserId;
    const std::int64_t now = SocialContactManager::Now();
    const int savedLevel = iSaved ? std::max(1, iSaved->user_level) : 1;
    if (RefreshedToday(StoredInt(key), now)) {
        return savedLevel;
    }
    StoreInt(key, now);
    // The level does not drop when the new draw is lower: a saved 12 against a drawn 9 stays 12.
    return std::max(savedLevel, _getFakeFriendLevel());
}

int FakeFriend::_getFakeFriendLevel() const {
    PlayerDataInfo* player = Player();
    const int level = player != nullptr ? player->UserLevel() : 1;
    // The drawn offset is added to the player's level and the sum raised to at least 1, so level 2
    // with a draw of -5 gives 1.
    return std::max(1, level + Draw(FAKE_FRIEND_LEVEL_MIN[Slot()], FAKE_FRIEND_LEVEL_MAX[Slot()]));
}

int FakeFriend::GetStealCount(int, bool, std::int64_t iNow,
                              const std::optional<ReqResSnsFriendData>& iSaved, int iIndex) const {
    if (iSaved && iIndex >= 0 &&
        static_cast<std::size_t>(iIndex) < iSaved->farmServerDataList.size()) {
        const SnsOperatedRecord& point =
            iSaved->farmServerDataList[static_cast<std::size_t>(iIndex)];
        // GenFakeFriendData stamps new points with the current time, so each rebuild within this
        // span carries the count over and starts the span again.
        if (iNow - point.startWorkingTime < kStealCountKeepSeconds) {
            return std::max(0, point.haveStolenCount);
        }
    }
    return Draw(1, 3);
}

int FakeFriend::GetWaterCount() const {
    return Draw(1, 3);
}

void FakeFriend::SaveData() const {
    ServerUtil::SaveLocalData(
        getFakeUserID(), UtilsJson<ReqResSnsFriendData>::ConvertToJsonString(FakeFriendServerData));
}

FakeFriendEntry FakeFriend::Entry() const {
    FakeFriendEntry entry;
    entry.Data = FakeFriendServerData;
    entry.Avatar = GetFakeHeadImgPath();
    return entry;
}

// The ids come in the order of the table, and that order decides which worker the index of
// GetFarmerId and GetFisherId means.
std::vector<int> FakeFriend::GetWorkersIds(WorkerType iType) {
    std::vector<int> ids;
    for (const auto& [id, row] : EntityData_SpecialGuestInfoCfgMgr::Instance().Dict()) {
        if (row != nullptr && row->Type == static_cast<int>(iType)) {
            ids.push_back(id);
        }
    }
    return ids;
}

int FakeFriend::GetFarmerId(int iIndex) {
    const std::vector<int> ids = GetWorkersIds(WorkerType::Farmer);
    // An index past the last worker gives -1, which makes GenFakeFriendData leave that point out.
    return iIndex >= 0 && static_cast<std::size_t>(iIndex) < ids.size()
               ? ids[static_cast<std::size_t>(iIndex)]
               : -1;
}

int FakeFriend::GetFisherId(int iIndex) {
    const std::vector<int> ids = GetWorkersIds(WorkerType::Fisher);
    return iIndex >= 0 && static_cast<std::size_t>(iIndex) < ids.size()
               ? ids[static_cast<std::size_t>(iIndex)]
               : -1;
}

std::vector<FakeFriendEntry> FakeFriend::CreateFakeFriendEntries() {
    std::vector<FakeFriendEntry> entries;
    for (FakeFriendType type : {FakeFriendType::Low, FakeFriendType::Mid, FakeFriendType::High}) {
        // The bot lives only for this statement; its entry holds a copy of the record and the
        // picture path, so nothing refers back to it.
        entries.push_back(FakeFriend(type).Entry());
    }
    return entries;
}

}  // namespace hx
