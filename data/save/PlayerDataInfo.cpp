/*
 * Holds the player's values and decides, per call, which store answers for them. In the event
 * scene the routed values come from the running event's record; otherwise they come from the
 * current island's data, with the player's own field as the fallback. Outside events the routed
 * setters write both the own field and the island, so the two stay equal for the current island.
 * Two flags change this: _reading makes loading use the own fields for values that would be routed
 * or refused, and _quiet holds back events and other side effects. Several getters also fill in or
 * correct their field on first use.
 */
#include "data/save/PlayerDataInfo.h"

#include <sys/random.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/ListenerType.h"
#include "core/StringUtil.h"
#include "core/TimeUtil.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_PlayerCfgMgr.h"
#include "data/config/EntityData_SystemCfgMgr.h"
#include "data/config/EntityData_achievementCfgMgr.h"
#include "data/host/GameDataHost.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"

namespace hx {

namespace {

// 128 random bits from the kernel's secure source, as 32 hex digits.
std::string NewDeviceId() {
    std::array<unsigned char, 16> bytes{};
    std::size_t got = 0;
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
    // continues from the bytes already received. Other errors throw, so that no id is made from
    // the zeros left in the buffer.
    while (got < bytes.size()) {
        const ssize_t n = getrandom(bytes.data() + got, bytes.size() - got, 0);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error("getrandom failed");
        }
        got += static_cast<std::size_t>(n);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        // The high half of the byte comes first: 0xa3 gives "a3", and 16 bytes give 32 digits.
        id += kHex[b >> 4];
        id += kHex[b & 0x0f];
    }
    return id;
}

std::string EventKeyText() {
    return GameDataHost::Current().CurEventKey();
}

}  // namespace

PlayerDataInfo::PlayerDataInfo() {
    ClearAdPointInfo();
}

bool PlayerDataInfo::InEventScene() {
    return GameDataHost::RoutesToEvent();
}

EventDataInfo* PlayerDataInfo::RoutedEvent() {
    return GetEventDataByKey(EventKeyText());
}

IslandData* PlayerDataInfo::RoutedIsland() {
    // The host is asked for the island only once the game data exists. Before that the callers
    // fall back to the player's own fields.
    if (GameDataManager::Instance().FindGameData() == nullptr) {
        return nullptr;
    }
    return GameDataHost::Current().CurIslandData();
}

// Setters raise their events through here so that one flag silences them all; the stored value
// changes either way.
void PlayerDataInfo::Raise(std::string_view iEvent) const {
    if (!_quiet) {
        EventListenerManager::Instance().Trigger(iEvent);
    }
}

const std::string& PlayerDataInfo::UserName() {
    if (_userName.empty()) {
        // The name is made on the first read and then kept. If the generator returns nothing, the
        // name is just "Player_", which is no longer empty and so stays.
        _userName =
            "Player_" + StringUtil::GetRandomString(6, true, true, true, false, "").value_or("");
    }
    return _userName;
}

const std::string& PlayerDataInfo::DeviceId() {
    // Made once per install from the secure random source, then kept with the record.
    if (_deviceId.empty()) {
        _deviceId = NewDeviceId();
    }
    return _deviceId;
}

const std::string& PlayerDataInfo::PlatformUniformId() {
    // Falls back to the device id once and stores it, so a value set earlier is never replaced
    // here.
    if (_platformUniformId.empty()) {
        _platformUniformId = DeviceId();
    }
    return _platformUniformId;
}

void PlayerDataInfo::Gem(int v) {
    _gem = v;
    Raise(ListenerType::OnRefreshGemText);
}

int PlayerDataInfo::UserLevel() {
    const auto& levels = EntityData_PlayerCfgMgr::Instance().Dict();
    if (!levels.Empty()) {
        // Takes the last entry of the table as the highest level, so the table has to be ordered
        // by level. With a last ID of 60, a saved level of 75 is lowered to 60, in the field as
        // well as in the result, without an event.
        const auto& last = (levels.end() - 1)->second;
        // The table is keyed by the level; its Level column is not read.
        if (last && _userLevel > last->ID) {
            _userLevel = last->ID;
        }
    }
    return _userLevel;
}

void PlayerDataInfo::UserLevel(int v) {
    // The level is stored unchecked; the getter brings it down to the table's last level on the
    // next read.
    _userLevel = v;
    if (_quiet) {
        return;
    }
    if (GameData* data = GameDataManager::Instance().FindGameData()) {
        // The refresh comes before the level-up event, so listeners run after it.
        data->RefreshPlatformInfo();
    }
    Raise(ListenerType::OnPlayerLevelUp);
}

void PlayerDataInfo::UserExp(std::string v) {
    // Experience is frozen in the event scene: the write is dropped and no event is raised.
    // Loading must still get through, or a save read during an event would lose its value.
    if (InEventScene() && !_reading) {
        return;
    }
    _userExp = std::move(v);
    Raise(ListenerType::OnRefreshMergeExpText);
}

void PlayerDataInfo::MergeEnergy(int v) {
    if (InEventScene() && !_reading) {
        return;
    }
    _mergeEnergy = v;
    Raise(ListenerType::OnMergeEnergyChange);
}

void PlayerDataInfo::IsAnimalRest(bool v) {
    _isAnimalRest = v;
    Raise(ListenerType::OnUpdateTentRestState);
}

void PlayerDataInfo::PlayerMaxSpiritCount(int v) {
    _playerMaxSpiritCount = v;
    Raise(ListenerType::OnUpdateTentRestState);
}

void PlayerDataInfo::PlayerSpiritCount(int v) {
    _playerSpiritCount = v;
    // Rest works with two thresholds. With a maximum of 10, reaching 0 starts the rest, 1 to 9
    // leave it as it is, and only 10 ends it, so workers don't flicker between states at low
    // counts.
    if (v <= 0) {
        _isAnimalRest = true;
    }
    if (_isAnimalRest && v >= _playerMaxSpiritCount) {
        _isAnimalRest = false;
        // While quiet, the rest flag still changes but the workers are not woken.
        if (!_quiet) {
            GameDataHost::Current().AwakeAllWorkers();
        }
    }
    // The cap is applied after the rest check and before the events, so listeners never read more
    // than the maximum.
    if (_playerSpiritCount >= _playerMaxSpiritCount) {
        _playerSpiritCount = _playerMaxSpiritCount;
    }
    Raise(ListenerType::OnUpdateSpiritPercent);
    Raise(ListenerType::OnUpdateTentRestState);
}

// Gives each empty reserve the configured starting amount. Empty means never filled, whereas a
// reserve used up holds "0" and is left alone. When the config row is missing, the start is "0",
// which also counts as filled from then on.
void PlayerDataInfo::FillEmptyReserves() {
    if (!_currentBrickResources.empty() && !_currentSoilResources.empty() &&
        !_currentWaterResources.empty()) {
        return;
    }
    auto row = EntityData_SystemCfgMgr::Instance().GetDataByType("InitBricks");
    const std::string initial = row ? ToText(row->Value) : std::string("0");
    for (std::string* reserve :
         {&_currentBrickResources, &_currentSoilResources, &_currentWaterResources}) {
        // Checked one by one, so a reserve that already has a value keeps it while its neighbours
        // are filled.
        if (reserve->empty()) {
            *reserve = initial;
        }
    }
}

const std::string& PlayerDataInfo::CurrentBrickResources() {
    FillEmptyReserves();
    return _currentBrickResources;
}

void PlayerDataInfo::CurrentBrickResources(std::string v) {
    // Filling first gives the other two reserves their starting amounts as well. The value set
    // here then replaces the starting one.
    FillEmptyReserves();
    _currentBrickResources = std::move(v);
    Raise(ListenerType::OnRefreshResourceNum);
}

const std::string& PlayerDataInfo::CurrentSoilResources() {
    FillEmptyReserves();
    return _currentSoilResources;
}

void PlayerDataInfo::CurrentSoilResources(std::string v) {
    FillEmptyReserves();
    _currentSoilResources = std::move(v);
    Raise(ListenerType::OnRefreshResourceNum);
}

const std::string& PlayerDataInfo::CurrentWaterResources() {
    FillEmptyReserves();
    return _currentWaterResources;
}

void PlayerDataInfo::CurrentWaterResources(std::string v) {
    FillEmptyReserves();
    _currentWaterResources = std::move(v);
    Raise(ListenerType::OnRefreshResourceNum);
}

const std::string& PlayerDataInfo::GetReserveInfoByWorkStage(WorkStage iStage) {
    switch (iStage) {
        case WorkStage::Watering:
            return CurrentWaterResources();
        case WorkStage::Pothling:
            return CurrentSoilResources();
        // Every stage other than watering and Pothling draws on bricks, including a stage added
        // later without its own case.
        default:
            return CurrentBrickResources();
    }
}

// Loading sees the plain field. After that the order is event, island, own field, and a missing
// event record gives 0 instead of the island's time, so the two clocks don't mix.
int PlayerDataInfo::OfflineTime() {
    if (_reading) {
        return _offlineTime;
    }
    if (InEventScene()) {
        if (EventDataInfo* event = RoutedEvent()) {
            return event->OfflineTime;
        }
        E("OfflineTime::活动副本数据不存在!(EventKey:{0})", EventKeyText());
        return 0;
    }
    if (IslandData* island = RoutedIsland()) {
        return island->OfflineTime;
    }
    return _offlineTime;
}

void PlayerDataInfo::OfflineTime(int v) {
    if (_reading) {
        _offlineTime = v;
        return;
    }
    if (InEventScene()) {
        if (EventDataInfo* event = RoutedEvent()) {
            event->OfflineTime = v;
            return;
        }
        E("OfflineTime::活动副本数据不存在!(EventKey:{0})", EventKeyText());
        return;
    }
    // The own field is written even when an island takes the value too, since it answers when no
    // island can be found.
    _offlineTime = v;
    if (IslandData* island = RoutedIsland()) {
        island->OfflineTime = v;
    }
}

// There is no own field to fall back on, so callers must handle null: no event record in the event
// scene, or no island outside it. The pointer leads into the live record, and changes through it
// are changes to the saved data.
OfflinePending* PlayerDataInfo::OfflineGoldPending() {
    if (InEventScene()) {
        if (EventDataInfo* event = RoutedEvent()) {
            return &event->OfflineGoldPending;
        }
        E("OfflineGoldPending::活动副本数据不存在!(EventKey:{0})", EventKeyText());
        return nullptr;
    }
    if (IslandData* island = RoutedIsland()) {
        return &island->OfflineGoldPending;
    }
    return nullptr;
}

int PlayerDataInfo::MaxItemId() {
    if (_reading) {
        return _maxItemId;
    }
    if (InEventScene()) {
        if (EventDataInfo* event = RoutedEvent()) {
            return event->MaxItemId;
        }
        W("MaxItemId::活动副本数据不存在!(EventKey:{0})", EventKeyText());
        // A missing event record gives the lowest item, so callers still get an item id to work
        // with.
        return ConstValue::GetMinItem();
    }
    if (IslandData* island = RoutedIsland()) {
        return island->MaxItemId;
    }
    return _maxItemId;
}

void PlayerDataInfo::MaxItemId(int v) {
    if (_reading) {
        _maxItemId = v;
        return;
    }
    if (InEventScene()) {
        if (EventDataInfo* event = RoutedEvent()) {
            event->MaxItemId = v;
            return;
        }
        W("MaxItemId::活动副本数据不存在!(EventKey:{0})", EventKeyText());
        return;
    }
    _maxItemId = v;
    if (IslandData* island = RoutedIsland()) {
        island->MaxItemId = v;
    }
}

int PlayerDataInfo::MaxHouseId() const {
    // A negative field means no house id has been set. The answer is then worked out from the
    // table on each call and not stored: the highest id among rows whose Tag is not 1. With ids 1,
    // 2 and 9, where 9 has Tag 1, the result is 2; with no such row it is -1.
    if (_maxHouseId >= 0) {
        return _maxHouseId;
    }
    int best = -1;
    for (const auto& [id, row] : EntityData_HouseCfgMgr::Instance().Dict()) {
        if (row && row->Tag != 1) {
            best = std::max(best, id);
        }
    }
    return best;
}

void PlayerDataInfo::MaxHouseId(int v) {
    // Zero and negative ids are refused and the previous value stays. The refusal is logged with
    // the level, gold and gems, except while quiet.
    if (v <= 0) {
        if (!_quiet) {
            GameDataHost::Current().LogErrorEvent("3003001",
                                                  Format("数据有问题， houseId 不存在 ： {0}", v),
                                                  _userLevel, _accumulateGoldV2, _gem, 0);
        }
        return;
    }
    _maxHouseId = v;
    // Once a load has supplied a valid id the flag stays set; later writes in play neither set nor
    // clear it.
    _maxHouseIdRead = _maxHouseIdRead || _reading;
}

int PlayerDataInfo::FirstLoginUtcTime() {
    // Zero means not yet stamped, so the first call fixes the time and later calls return that
    // same value.
    if (_firstLoginUtcTime == 0) {
        _firstLoginUtcTime = static_cast<int>(TimeUtil::GetTimeStamp());
    }
    return _firstLoginUtcTime;
}

// Returns null only when the event scene has no record. Outside it there is always a map, the
// island's or the player's own.
std::map<int, int>* PlayerDataInfo::AchieveDic() {
    if (InEventScene()) {
        if (EventDataInfo* event = RoutedEvent()) {
            return &event->AchieveDic;
        }
        E("AchieveDic::活动副本数据不存在!(EventKey:{0})", EventKeyText());
        return nullptr;
    }
    if (IslandData* island = RoutedIsland()) {
        return &island->ArchiveDic;
    }
    return &_achieveDic;
}

void PlayerDataInfo::AchieveDic(const std::map<int, int>& v) {
    if (InEventScene()) {
        if (EventDataInfo* event = RoutedEvent()) {
            event->AchieveDic = v;
            return;
        }
        E("AchieveDic::活动副本数据不存在!(EventKey:{0})", EventKeyText());
        return;
    }
    _achieveDic = v;
    if (IslandData* island = RoutedIsland()) {
        island->ArchiveDic = v;
    }
}

// Saving and loading need a reference in every case, so the own map replaces the null that
// AchieveDic() can return.
std::map<int, int>& PlayerDataInfo::AchieveDicForText() {
    if (_reading) {
        return _achieveDic;
    }
    std::map<int, int>* routed = AchieveDic();
    return routed != nullptr ? *routed : _achieveDic;
}

std::map<int, int>& PlayerDataInfo::AchieveRewards() {
    if (InEventScene()) {
        if (EventDataInfo* event = RoutedEvent()) {
            return event->AchieveRewards;
        }
        // A reference can't be null, so after logging the missing record the search goes on to the
        // island and then to the own map. The setter, by contrast, drops the write in this case.
        E("AchieveRewards::活动副本数据不存在!(EventKey:{0})", EventKeyText());
    }
    if (IslandData* island = RoutedIsland()) {
        return island->AchieveRewards;
    }
    return _achieveRewards;
}

void PlayerDataInfo::AchieveRewards(const std::map<int, int>& v) {
    if (InEventScene()) {
        if (EventDataInfo* event = RoutedEvent()) {
            event->AchieveRewards = v;
            return;
        }
        E("AchieveRewards::活动副本数据不存在!(EventKey:{0})", EventKeyText());
        return;
    }
    _achieveRewards = v;
    if (IslandData* island = RoutedIsland()) {
        island->AchieveRewards = v;
    }
}

std::map<int, int>& PlayerDataInfo::AchieveRewardsForText() {
    return _reading ? _achieveRewards : AchieveRewards();
}

std::string PlayerDataInfo::GetGold() {
    if (InEventScene()) {
        if (EventDataInfo* event = RoutedEvent()) {
            return event->Gold;
        }
        E("Gold::活动副本数据不存在!(EventKey:{0})", EventKeyText());
        return "0";
    }
    if (IslandData* island = RoutedIsland()) {
        return island->Gold;
    }
    return _goldV2;
}

void PlayerDataInfo::SetGold(const std::string& v) {
    if (InEventScene()) {
        if (EventDataInfo* event = RoutedEvent()) {
            event->Gold = v;
        } else {
            E("Gold::活动副本数据不存在!(EventKey:{0})", EventKeyText());
        }
    } else {
        // The own copy is kept equal to the island's gold, because GetGold returns it when no
        // island is found.
        _goldV2 = v;
        if (IslandData* island = RoutedIsland()) {
            island->Gold = v;
        }
    }
    // The branches above don't return early as in the other routed setters, because both have to
    // reach this event.
    Raise(ListenerType::OnGoldChange);
}

std::string PlayerDataInfo::GetAccumulateGold() {
    if (InEventScene()) {
        if (EventDataInfo* event = RoutedEvent()) {
            return event->AccumulateGold;
        }
        E("AccumulateGold::活动副本数据不存在!(EventKey:{0})", EventKeyText());
        return "0";
    }
    // Accumulated gold has no per-island store: outside events one total serves all islands.
    return _accumulateGoldV2;
}

void PlayerDataInfo::SetAccumulateGold(const std::string& v) {
    if (InEventScene()) {
        if (EventDataInfo* event = RoutedEvent()) {
            event->AccumulateGold = v;
            return;
        }
        E("AccumulateGold::活动副本数据不存在!(EventKey:{0})", EventKeyText());
        return;
    }
    _accumulateGoldV2 = v;
}

float PlayerDataInfo::GetGoldBuffAchieve() {
    // A negative buff means it hasn't been worked out yet. The factors multiply: two reached
    // achievements with GoldBuff 0.1 and 0.2 give 1.1 * 1.2 = 1.32, and none gives 1.0. Entries
    // with a value of 0 or less and ids without a table row don't count.
    if (_goldBuffAchieveV2 < 0.0f) {
        float product = 1.0f;
        if (std::map<int, int>* reached = AchieveDic()) {
            for (const auto& [id, value] : *reached) {
                if (value <= 0) {
                    continue;
                }
                if (auto row = EntityData_achievementCfgMgr::Instance().GetDataByID(id)) {
                    product *= 1.0f + row->GoldBuff;
                }
            }
        }
        _goldBuffAchieveV2 = product;
    }
    if (InEventScene()) {
        if (EventDataInfo* event = RoutedEvent()) {
            return event->GoldBuffAchieve;
        }
        E("GoldBuffAchieve::活动副本数据不存在!(EventKey:{0})", EventKeyText());
        return 1.0f;
    }
    // The island's stored multiplier takes precedence; the product above is returned only when
    // there is no island.
    if (IslandData* island = RoutedIsland()) {
        return island->GoldBuffAchieve;
    }
    return _goldBuffAchieveV2;
}

void PlayerDataInfo::SetGoldBuffAchieve(float v) {
    if (InEventScene()) {
        if (EventDataInfo* event = RoutedEvent()) {
            event->GoldBuffAchieve = v;
            return;
        }
        E("GoldBuffAchieve::活动副本数据不存在!(EventKey:{0})", EventKeyText());
        return;
    }
    _goldBuffAchieveV2 = v;
    if (IslandData* island = RoutedIsland()) {
        island->GoldBuffAchieve = v;
    }
}

bool PlayerDataInfo::isPurchaseUser() {
    GameData* data = GameDataManager::Instance().FindGameData();
    // Asks the root's player record, not this object, so the answer is the same whichever instance
    // is used.
    return data != nullptr && !data->playerInfo.PurchaseRecord.empty();
}

const std::string& PlayerDataInfo::GetDLPlatform() {
    // An empty answer from the host isn't final: the field stays empty and the next call asks
    // again.
    if (DLPlatform.empty()) {
        DLPlatform = GameDataHost::Current().UserMediaSource();
    }
    return DLPlatform;
}

std::vector<std::pair<std::string, EventDataInfo*>> PlayerDataInfo::GetValidEventDatas() {
    std::vector<std::pair<std::string, EventDataInfo*>> valid;
    for (auto& [key, record] : EventDatas) {
        if (record.IsValid()) {
            // The pointers lead into EventDatas itself, so they must not be used after their entry
            // has been removed.
            valid.emplace_back(key, &record);
        }
    }
    // Sorted by notice time, earliest first. The stable sort keeps records with equal times in the
    // order of EventDatas, so the result doesn't vary between calls.
    std::stable_sort(valid.begin(), valid.end(), [](const auto& a, const auto& b) {
        return a.second->NoticeBeginTime < b.second->NoticeBeginTime;
    });
    return valid;
}

bool PlayerDataInfo::IsEventDatExist(const std::string& iKey, EventDataInfo*& oRecord) {
    // Cleared first, so a caller never keeps an old pointer when the key isn't found.
    oRecord = nullptr;
    for (auto& [key, record] : GetValidEventDatas()) {
        if (key == iKey) {
            oRecord = record;
            return record != nullptr;
        }
    }
    return false;
}

EventDataInfo* PlayerDataInfo::GetEventDataByKey(const std::string& iKey) {
    // The scene of an event keeps its record until the player leaves it, also past its reward
    // deadline (the lists keep it too): the scene's own reads never find it gone.
    if (GameDataHost::RoutesToEvent() && !iKey.empty() && iKey == EventKeyText()) {
        if (auto it = EventDatas.find(iKey); it != EventDatas.end()) {
            return &it->second;
        }
    }
    const auto valid = GetValidEventDatas();
    // Having no valid event at all is an ordinary state and gives null without a log entry. An
    // error is logged only when other events exist but not this one.
    if (valid.empty()) {
        return nullptr;
    }
    for (const auto& [key, record] : valid) {
        if (key == iKey) {
            return record;
        }
    }
    E("GetEventDataById():不存在该活动副本数据!!(EventKey:{0})", iKey);
    return nullptr;
}

EventDataInfo* PlayerDataInfo::GetCurEventData() {
    return GetEventDataByKey(EventKeyText());
}

EventPurchaseInfo* PlayerDataInfo::GetCurEventPurchaseInfo() {
    EventDataInfo* event = GetCurEventData();
    if (event == nullptr) {
        return nullptr;
    }
    // Purchases are stored under the event's RelatedId, not its key, so the event record is needed
    // first to find them.
    auto found = EventPurchaseInfos.find(event->RelatedId);
    return found == EventPurchaseInfos.end() ? nullptr : &found->second;
}

// If several valid events share the id, the one with the earliest notice time is returned, because
// the list is sorted that way.
EventDataInfo* PlayerDataInfo::GetEventDataByRelatedId(int iRelatedId) {
    for (const auto& [key, record] : GetValidEventDatas()) {
        if (record->RelatedId == iRelatedId) {
            return record;
        }
    }
    E("GetEventDataByRelatedId():不存在该活动副本数据!!(RelatedId:{0})", iRelatedId);
    return nullptr;
}

void PlayerDataInfo::RefreshEventMergeItemsInfo(EventDataInfo& ioRecord) {
    // The grid size is asked for on each call, so the event board follows the size in force at
    // that moment.
    const int count = GameData::GetGridNum();
    GameData::AddMissingSlots(ioRecord.MergeItemsInfo, count, false);
}

}  // namespace hx
