/*
 * Decides which build cards of a house can be claimed, and records the claim, its gold buff and
 * its reward boxes. A paid claim runs from ArchiveAward through the payment callback to
 * AddGoldBuff and AchieveById; AchieveNewest claims without payment. Boxes pile up in the player's
 * record until SendArchiveReward moves them to the merge board. Claims live in the saved player
 * data, while the card claimed last is remembered only for the run. ReArchiveAll separately
 * rebuilds the per-island records from building progress.
 */
#include "progression/ArchivementMgr.h"

#include <algorithm>

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "data/config/EntityData_achievementCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "merge/MergeController.h"
#include "workers/WorkersFactory.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/IslandController.h"
#include "world/WorldHouseController.h"

namespace hx {

namespace {

// The card claimed last in this run (0: none yet); not saved.
int previousId = 0;

// The house's build record: the running event's in the event scene.
const HouseInfo* HouseRecord(int iHouseId) {
    if (GameDataManager::Instance().FindGameData() == nullptr) {
        return nullptr;
    }
    return HouseController::GetHouseInfo(iHouseId, true);
}

}  // namespace

// Works from houses and build indexes, not from the player's claimed cards. Each island is reset
// before it is filled, so running this twice gives the same buff instead of compounding it.
void ArchivementMgr::ReArchiveAll() {
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr) {
        return;
    }
    IslandController& islands = IslandController::Instance();
    const int maxHouseId = data->playerInfo.MaxHouseId();
    for (auto& [islandId, island] : data->islandInfo.DicIslandData) {
        island.ArchiveDic.clear();
        island.GoldBuffAchieve = 1.0f;
        if (islands.GetIslandContainHouses(islandId).empty()) {
            continue;
        }
        // An island's houses count only up to the highest one the player has reached.
        const int highest = std::min(islands.GetCurIslandMaxHouseId(islandId), maxHouseId);
        const int lowest = islands.GetIslandMinHouseId(islandId);
        for (const auto& [id, row] : EntityData_achievementCfgMgr::Instance().Dict()) {
            if (!row || row->HouseID < lowest || row->HouseID > highest) {
                continue;
            }
            // Houses below the highest are taken as complete, so their cards count without looking
            // at a build record.
            bool mark = row->HouseID < highest;
            if (!mark) {
                // The house being built: a card counts once its step has been started, which
                // its build index passing the card's own start shows.
                const HouseInfo* house = HouseController::GetHouseInfo(row->HouseID, true);
                // The comparison is strict: a card with Condition 2 is not marked at build index
                // 2, but is at 3. IsConditionMatch uses >= instead, because there the step only
                // has to be reached.
                mark = house != nullptr && house->BuildIndex() >= 1 &&
                       house->BuildIndex() > row->Condition;
            }
            if (mark) {
                island.GoldBuffAchieve *= 1.0f + row->GoldBuff;
                island.ArchiveDic[id] = 1;
            }
        }
    }
}

void ArchivementMgr::AddGoldBuff(int iAchieveId) {
    GameData* data = GameDataManager::Instance().FindGameData();
    auto row = EntityData_achievementCfgMgr::Instance().GetDataByID(iAchieveId);
    if (data == nullptr || row == nullptr) {
        return;
    }
    PlayerDataInfo& player = data->playerInfo;
    // Buffs multiply rather than add: a stored 1.5 with a GoldBuff of 0.2 becomes 1.8. Nothing
    // here checks for an earlier claim, so a caller must call it once per card.
    player.SetGoldBuffAchieve(player.GetGoldBuffAchieve() * (1.0f + row->GoldBuff));
}

// Returns the first claimable card in table order, else the house's last card, else -1 for a house
// without cards or one beyond the current. A valid id therefore doesn't prove that the card can be
// claimed; callers that act on it must test IsArchived and IsConditionMatch again.
int ArchivementMgr::GetFirstCanArchiveID(int iHouseId) {
    if (iHouseId > HouseController::currentHouseId) {
        return -1;
    }
    int last = -1;
    for (const auto& [id, row] : EntityData_achievementCfgMgr::Instance().Dict()) {
        if (row == nullptr || row->HouseID != iHouseId) {
            continue;
        }
        if (IsConditionMatch(id) && !IsArchived(id)) {
            return id;
        }
        last = id;
    }
    // Nothing to claim now: the house's final card.
    return last;
}

// Answers what GetFirstCanArchiveID cannot, since that falls back to a card that may be claimed
// already or not yet due.
bool ArchivementMgr::CanGetArchivement(int iHouseId) {
    if (iHouseId > HouseController::currentHouseId) {
        return false;
    }
    for (const auto& [id, row] : EntityData_achievementCfgMgr::Instance().Dict()) {
        if (row != nullptr && row->HouseID == iHouseId && IsConditionMatch(id) && !IsArchived(id)) {
            return true;
        }
    }
    return false;
}

int ArchivementMgr::GetLastArchiveID(int iHouseId) {
    if (iHouseId < 0 || iHouseId > HouseController::currentHouseId) {
        return -1;
    }
    int last = -1;
    for (const auto& [id, row] : EntityData_achievementCfgMgr::Instance().Dict()) {
        if (row != nullptr && row->HouseID == iHouseId) {
            last = id;
        }
    }
    return last;
}

// The price is that of the card GetFirstCanArchiveID picks, which may be its fallback. No value
// means there is no game data or no such card.
std::optional<std::string> ArchivementMgr::GetCurNeedGold() {
    GameData* data = GameDataManager::Instance().FindGameData();
    auto row = EntityData_achievementCfgMgr::Instance().GetDataByID(
        GetFirstCanArchiveID(HouseController::GetCurrentHouseId()));
    if (data == nullptr || row == nullptr) {
        return std::nullopt;
    }
    return data->GetFinalBuildCost(*row);
}

ArchivementMgr& ArchivementMgr::Instance() {
    static ArchivementMgr instance;
    return instance;
}

void ArchivementMgr::ResetInstance() {
    // Drops the remembered card so that GetPreviousAchiveId derives it anew from the claims.
    previousId = 0;
}

void ArchivementMgr::AchieveNewest() {
    const int id = GetFirstCanArchiveID(HouseController::GetCurrentHouseId());
    // Only a card that can be claimed now: a claimed one (the house's final card once all are
    // claimed) would owe its boxes twice, and one whose step is not reached is not due yet.
    if (id == -1 || IsArchived(id) || !IsConditionMatch(id)) {
        return;
    }
    // The buff goes first because AchieveById triggers OnArchiveAward, whose listeners then find
    // it already raised.
    AddGoldBuff(id);
    AchieveById(id);
}

// The remembered id wins, whichever house it belongs to. Otherwise, with cards 11, 12 and 13 and
// the first two claimed, the result is 12; with none claimed it is 11. A house without cards gives
// 0, which is not remembered.
int ArchivementMgr::GetPreviousAchiveId() {
    if (previousId > 0) {
        return previousId;
    }
    // Derived from the current house's cards: the last one (table order) that is claimed, else
    // the first. At a step's start this is the card before GetFirstCanArchiveID; while a step is
    // built it is that step's own card, which GetFirstCanArchiveID (then the final card) would
    // not give.
    const int house = HouseController::GetCurrentHouseId();
    int first = -1;
    int last = -1;
    for (const auto& [id, row] : EntityData_achievementCfgMgr::Instance().Dict()) {
        if (row == nullptr || row->HouseID != house) {
            continue;
        }
        if (first == -1) {
            first = id;
        }
        if (IsArchived(id)) {
            last = id;
        }
    }
    if (first == -1) {
        return 0;
    }
    previousId = last != -1 ? last : first;
    return previousId;
}

// Marks the card claimed before triggering the event, so a listener that asks IsArchived hears
// yes. The boxes are added after the event. There is no check for a repeat: a second call would
// owe the boxes again, so callers test first.
void ArchivementMgr::AchieveById(int achieveId) {
    GameData* data = GameDataManager::Instance().FindGameData();
    std::map<int, int>* claimed = data != nullptr ? data->playerInfo.AchieveDic() : nullptr;
    if (claimed == nullptr) {
        return;
    }
    (*claimed)[achieveId] = 1;
    previousId = achieveId;
    EventListenerManager::Instance().Trigger("OnArchiveAward", {EventArg(achieveId)});
    auto row = EntityData_achievementCfgMgr::Instance().GetDataByID(achieveId);
    if (row == nullptr) {
        return;
    }
    if (row->RwdID.size() != row->RwdNum.size()) {
        GameLog::Warning("ArchivementMgr",
                         Format("AchieveById():achievement {0} has {1} RwdID and {2} RwdNum; "
                                "the unpaired ones are left out",
                                achieveId, row->RwdID.size(), row->RwdNum.size()));
    }
    // The card's reward boxes wait in the record until they are handed to the merge board.
    std::map<int, int>& pending = data->playerInfo.AchieveRewards();
    // Stops at the shorter list: three ids with two amounts give two rewards. Amounts add to boxes
    // still owed for the same id, and zero or negative ones leave no entry.
    for (std::size_t i = 0; i < row->RwdID.size() && i < row->RwdNum.size(); ++i) {
        if (row->RwdNum[i] > 0) {
            pending[row->RwdID[i]] += row->RwdNum[i];
        }
    }
}

// Without a merge board the owed boxes stay in the record, so a later call can still deliver them.
void ArchivementMgr::SendArchiveReward() {
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr) {
        return;
    }
    std::map<int, int>& pending = data->playerInfo.AchieveRewards();
    if (pending.empty()) {
        return;
    }
    if (data->GetMergeItemsInfo() == nullptr) {
        GameLog::Error("ArchivementMgr",
                       "SendArchiveReward(): no merge board, the boxes stay owed");
        return;
    }
    // Taken first: the board's events may run code that claims again and owes new boxes.
    const std::map<int, int> boxes = std::move(pending);
    // A moved-from map has no guaranteed content, so it is emptied explicitly; leftovers would be
    // delivered again.
    pending.clear();
    for (const auto& [itemId, count] : boxes) {
        for (int i = 0; i < count; ++i) {
            MergeController::GiveBoxItem(itemId, BOXType::Normal);
        }
    }
}

namespace {

constexpr const char* kClass = "ArchivementMgr";

}  // namespace

bool ArchivementMgr::IsArchived(int id) {
    GameData* data = GameDataManager::Instance().FindGameData();
    const std::map<int, int>* reached = data != nullptr ? data->playerInfo.AchieveDic() : nullptr;
    if (reached == nullptr) {
        return false;
    }
    const auto it = reached->find(id);
    // A stored value of zero counts as unclaimed, just like a missing entry.
    return it != reached->end() && it->second > 0;
}

// Multiplies the buffs of the house's claimed cards: 0.1 and 0.2 give 1.1 * 1.2 = 1.32. With none
// claimed the result is a neutral 1.0.
double ArchivementMgr::CalculateTotalBuffByHouseId(int iHouseId) {
    double total = 1.0;
    for (const auto& [id, row] : EntityData_achievementCfgMgr::Instance().Dict()) {
        if (row != nullptr && row->HouseID == iHouseId && IsArchived(id)) {
            total *= 1.0 + static_cast<double>(row->GoldBuff);
        }
    }
    return total;
}

bool ArchivementMgr::IsConditionMatch(int id) {
    auto row = EntityData_achievementCfgMgr::Instance().GetDataByID(id);
    if (row == nullptr) {
        return false;
    }
    const int current = HouseController::currentHouseId;
    // Cards of earlier houses match whatever their Condition, since those houses are behind the
    // player.
    if (row->HouseID < current) {
        return true;
    }
    const HouseInfo* house = HouseRecord(current);
    return house != nullptr && house->BuildIndex() >= row->Condition;
}

// Returns the reason a build cannot start, or no value when it can. It changes nothing, so it can
// be asked before any coins are taken.
std::optional<std::string> ArchivementMgr::WhyCannotReserve(int achiveId) {
    auto row = EntityData_achievementCfgMgr::Instance().GetDataByID(achiveId);
    if (row == nullptr) {
        return "no such build card";
    }
    const int current = HouseController::GetCurrentHouseId();
    // The condition is tested as well because GetFirstCanArchiveID can return the final card
    // before its step is reached.
    if (row->HouseID != current || GetFirstCanArchiveID(current) != achiveId ||
        !IsConditionMatch(achiveId)) {
        return "not the house's next build step";
    }
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr || house->HouseInfo == nullptr || house->HouseId != current ||
        house->IsFinished() || HouseController::GetCurrentBuildingIndex() <= 0) {
        return "no build step left";
    }
    if (WorkersFactory::Instance().Player.Get() == nullptr) {
        return "no builder on this island";
    }
    if (WorkersFactory::Instance().GetPlayerBuilding()) {
        return "the builder is at work";
    }
    return std::nullopt;
}

// The callback, when given, hears true only after the payment went through and the claim is
// recorded. Both refusals report false before CostCoin is called.
void ArchivementMgr::ArchiveAward(const std::string& coin, int achiveId,
                                  const std::function<void(bool)>& callback) {
    if (IsArchived(achiveId)) {
        // Claimed already (a repeated press): nothing is paid or owed, and the caller hears no.
        if (callback) {
            callback(false);
        }
        return;
    }
    if (const std::optional<std::string> why = WhyCannotReserve(achiveId)) {
        // Nothing is taken: the card stays claimable for when its step can start.
        GameLog::Warning(kClass,
                         Format("ArchiveAward():card {0} not claimed: {1}", achiveId, *why));
        // Only a busy builder is explained to the player; the other reasons go to the log alone.
        if (WorkersFactory::Instance().GetPlayerBuilding()) {
            UIHelp::ShowTip(PopTipsType::BusyInBuilding, std::nullopt, -30.0f);
        }
        if (callback) {
            callback(false);
        }
        return;
    }
    // The id and callback are captured by value, so they stay valid even if the payment answers
    // after this method has returned.
    UIHelp::CostCoin(coin, [achiveId, callback](bool iPaid) {
        if (iPaid) {
            // Building, buff and claim happen only once paid, and all precede the callback, so the
            // caller sees the finished state.
            WorkersFactory::Instance().StartBuilding();
            AddGoldBuff(achiveId);
            AchieveById(achiveId);
        }
        if (callback) {
            callback(iPaid);
        }
    });
}

}  // namespace hx
