/*
 * Turns game events into achievement unlocks. Constructing the instance registers callbacks on the
 * event bus; a callback reduces its event to a kind, an object id and, for gold and resources, a
 * count text, which unlockAchievement looks up in the table before handing the row's ID to
 * NativeSupport. No progress or unlock is remembered here, so player data and table decide the
 * outcome when the event comes. The table has to be filled before the instance is first made,
 * because Listen consults it while registering.
 */
#include "platform/GPArchivementManager.h"

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/NativeSupport.h"
#include "core/NumberUtil.h"
#include "data/config/EntityData_GoogleBoardCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"

namespace hx {

namespace {

constexpr const char* kTag = "GPArchivementManager";
constexpr int kMaxKind = 8;

// Fetched anew on each call, so callbacks keep no reference to player data between events.
PlayerDataInfo& Player() {
    return GameDataManager::Instance().GetGameData().playerInfo;
}

// The event's first argument as an id; nothing when it is not an integer.
std::optional<int> FirstId(const EventArgs& iArgs) {
    // The empty test must come first, since front() on an empty list is undefined.
    if (iArgs.empty() || !iArgs.front().Is<int>()) {
        return std::nullopt;
    }
    return iArgs.front().Get<int>();
}

// Whether the table has a row of the kind.
bool HasRowsOf(GPArchivementType iKind) {
    for (const auto& [key, row] : EntityData_GoogleBoardCfgMgr::Instance().Dict()) {
        if (row->Type == static_cast<int>(iKind)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::unique_ptr<GPArchivementManager> GPArchivementManager::instance_;

GPArchivementManager& GPArchivementManager::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<GPArchivementManager>();
    }
    return *instance_;
}

void GPArchivementManager::ResetInstance() {
    if (instance_) {
        // The callbacks capture the instance's raw pointer, so they have to leave the bus before
        // reset() destroys it.
        EventListenerManager::Instance().RemoveEventListener(instance_.get());
    }
    instance_.reset();
}

void GPArchivementManager::Init() {
    Instance();
}

GPArchivementManager::GPArchivementManager() {
    Listen();
}

void GPArchivementManager::Listen() {
    EventListenerManager& bus = EventListenerManager::Instance();
    bus.AddEventListener(ListenerType::OnUpdateMaxItem, this, [this] {
        unlockAchievement(static_cast<int>(GPArchivementType::MaxItem), Player().MaxItemId());
    });
    // The guest id comes from the event itself; without an integer first argument the event is
    // ignored.
    bus.AddEventListener(ListenerType::OnGetNewSpecialGuest, this, [this](const EventArgs& iArgs) {
        const std::optional<int> guest = FirstId(iArgs);
        if (!guest) {
            return;
        }
        GameLog::Info(kTag, Format("archievement builderId = {0}", *guest));
        unlockAchievement(static_cast<int>(GPArchivementType::SpecialGuest), *guest);
    });
    bus.AddEventListener(ListenerType::OnFinishBuilding, this, [this](const EventArgs& iArgs) {
        if (const std::optional<int> house = FirstId(iArgs)) {
            unlockAchievement(static_cast<int>(GPArchivementType::FinishBuilding), *house);
        }
    });
    // Gold and resources change all the time: their counts are read and matched only when the
    // table has rows of their kinds.
    if (HasRowsOf(GPArchivementType::Gold)) {
        bus.AddEventListener(ListenerType::OnGoldChange, this, [this] {
            unlockAchievement(static_cast<int>(GPArchivementType::Gold), 0,
                              Player().GetAccumulateGold());
        });
    }
    if (HasRowsOf(GPArchivementType::Resource)) {
        bus.AddEventListener(ListenerType::OnRefreshResourceNum, this, [this] {
            unlockAchievement(static_cast<int>(GPArchivementType::Resource), 0,
                              Player().CurrentBrickResources());
        });
    }
    // Harvests carry no amount: object 0 and no count select the first row of the kind with
    // TargetID 0, whatever its TargetNum.
    bus.AddEventListener(ListenerType::OnHarvestFarm, this, [this] {
        unlockAchievement(static_cast<int>(GPArchivementType::HarvestFarm), 0);
    });
    bus.AddEventListener(ListenerType::OnHarvestFish, this, [this] {
        unlockAchievement(static_cast<int>(GPArchivementType::HarvestFish), 0);
    });
    bus.AddEventListener(ListenerType::OnHarvestTour, this, [this] {
        unlockAchievement(static_cast<int>(GPArchivementType::HarvestTour), 0);
    });
}

std::optional<std::string> GPArchivementManager::getArchievementId(
    int iAchieveType, int iObjectId, const std::optional<std::string>& iCountNumber) {
    // Table order: the first row that matches wins.
    for (const auto& [key, row] : EntityData_GoogleBoardCfgMgr::Instance().Dict()) {
        if (row->Type != iAchieveType || row->TargetID != iObjectId) {
            continue;
        }
        // Without a count, TargetNum is not looked at: building 12 finished takes the first row
        // with Type 2 and TargetID 12. With one, the texts must be equal, so "0500" does not match
        // "500".
        if (iCountNumber &&
            (!NumberUtil::IsNumeric(row->TargetNum) || row->TargetNum != *iCountNumber)) {
            continue;
        }
        return row->ID;
    }
    return std::nullopt;
}

void GPArchivementManager::unlockAchievement(int iAchieveType, int iObjectId,
                                             const std::optional<std::string>& iCountNumber) {
    if (iAchieveType < 0 || iAchieveType > kMaxKind) {
        return;
    }
    const std::optional<std::string> id = getArchievementId(iAchieveType, iObjectId, iCountNumber);
    // Finding no row is an ordinary outcome, as many events have no achievement, and ends quietly.
    if (!id) {
        return;
    }
    GameLog::Info(kTag, Format("archievementId id = {0}", *id));
    NativeSupport::unlockAchievement(*id);
}

}  // namespace hx
