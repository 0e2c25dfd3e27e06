/*
 * Changes the saved player and guest records for the timed boosts, the waking of workers and the
 * guest cards, and announces guest changes through EventListenerManager. A drawn card id goes to
 * SendCard, which gives either a worker box or a guest; a guest is unlocked by its first copy and
 * gains shards from later ones. Shards are spent in UseShard, which checks the price, pays it and
 * then unlocks or levels the guest. Prices and level limits are read from the configuration tables
 * on each call, so the records hold only level, star, shards and lock.
 */
#include "economy/BuffController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/ListenerType.h"
#include "core/UIHelp.h"
#include "data/config/EntityData_CardCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/config/EntityData_SpecialGuestLvlUpCfgMgr.h"
#include "data/config/EntityData_SpecialGuestLvlUpbyCoinCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/SpecialGuestInfo.h"
#include "data/save/WarPlatformInfo.h"
#include "economy/EarningController.h"
#include "merge/MergeController.h"
#include "world/BuildingManager.h"

namespace hx {

BuffController& BuffController::Instance() {
    static BuffController instance;
    return instance;
}

namespace {

PlayerDataInfo& Player() {
    return GameDataManager::Instance().GetGameData().playerInfo;
}

std::int64_t Now() {
    return EarningController::Instance().Now();
}

// Shows a number with at most four decimals, trailing zeros dropped: a rate stored as 0.15
// (0.150000006 as a float) reads "15", not "15.000001", once multiplied by 100.
std::string NumberText(float iValue) {
    // Infinity and NaN would otherwise print as words in the rate text.
    if (!std::isfinite(iValue)) {
        return "0";
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", static_cast<double>(iValue));
    std::string text = buffer;
    // Zeros are cut only behind a decimal point, so that a whole number such as 100 cannot shrink
    // to 1. 12.5 is printed as 12.5000 and ends as 12.5.
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') {
            text.pop_back();
        }
        if (!text.empty() && text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

}  // namespace

void BuffController::AddSpeedUp(int iSeconds) {
    PlayerDataInfo& player = Player();
    const std::int64_t now = Now();
    // Time still running is kept and added to: at clock 1000 with an end of 1200, 300 seconds give
    // 1500. With an end of 900 the boost has lapsed and the new end is 1300.
    const std::int64_t base = player.SpeedUpTime >= now ? player.SpeedUpTime : now;
    player.SpeedUpTime = static_cast<int>(base + iSeconds);
    player.SpeedUpCount += 1;
}

bool BuffController::GetCurrentIsSpeedUp() {
    // The end second itself no longer counts as sped up. The saved int is widened first, so the
    // subtraction runs in 64 bits.
    return static_cast<std::int64_t>(Player().SpeedUpTime) - Now() > 0;
}

void BuffController::SupervisorWorkers() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("Audio/manager");
    }
    AwakeAllWorkers();
    // Assigned, not added: a second call during the boost starts the full time again and does not
    // stack. It is set even when AwakeAllWorkers returned early for want of a board.
    Player().SupervisorBuffTime = ConstValue::INITIAL_SUPERVISOR_TIMES;
}

bool BuffController::GetIsInSupervisorTime() {
    return Player().SupervisorBuffTime > 0;
}

void BuffController::AwakeAllWorkers() {
    GameData* data = GameDataManager::Instance().FindGameData();
    WarPlatformInfo* board = data != nullptr ? data->GetMergeItemsInfo() : nullptr;
    if (board == nullptr) {
        Instance().E("RefreshGridUI():没有合成区信息!!");
        return;
    }
    // The player record wakes the workers itself when the refill reaches the maximum; that
    // nested call is the same wake-up and is not repeated (a maximum of 0 would otherwise
    // refill and wake without end).
    static bool waking = false;
    if (waking) {
        return;
    }
    // The flag must be up before the refill, because the nested wake-up comes from inside that
    // setter.
    waking = true;
    PlayerDataInfo& player = data->playerInfo;
    player.PlayerSpiritCount(player.PlayerMaxSpiritCount());
    waking = false;
    player.IsAnimalRest(false);
    for (const PlatformUnitInfo& slot : board->unitInfoList) {
        // An ItemId of -1 marks an empty slot. Listeners get the slot's index, not the id of the
        // item on it.
        if (slot.ItemId != -1) {
            EventListenerManager::Instance().Trigger(ListenerType::OnResumeRestWork,
                                                     {EventArg(slot.Index)});
        }
    }
    // Comes last so that it runs with the spirit refilled and the rest flag cleared.
    MergeController::CheckShowAwakeAnimalButton();
}

int BuffController::GetRandomCardId() {
    const auto& rows = EntityData_CardCfgMgr::Instance().Dict();
    long long total = 0;
    for (const auto& [key_, row] : rows) {
        // A negative weight counts as 0 here and in the drawing loop below; the two must agree, or
        // r could fall outside the running sum.
        total += std::max(0, row->PropWeight);
    }
    PlayerDataInfo& player = Player();
    // The guaranteed first guest comes before the table check, so it is handed out even when the
    // table is empty. The flag is cleared at once, which makes this a single event per player
    // record.
    if (player.IsFirstAcquireGuest) {
        player.IsFirstAcquireGuest = false;
        UIHelp::ArchiveTypeGuarentee(ConstValue::NORMAL_GUEST);
        return ConstValue::NORMAL_GUEST;
    }
    if (rows.Empty() || total <= 0) {
        Instance().E("GetRandomCardId(): the card table has no weights to draw from ({0} rows)",
                     rows.Size());
        return -1;
    }
    // The total is capped at the largest int before 1 is taken off, so the cast keeps its value.
    const int r = EarningController::Instance().Random(
        0, static_cast<int>(std::min<long long>(total, 0x7fffffff) - 1));
    long long sum = 0;
    int drawn = -1;
    for (const auto& [key_, row] : rows) {
        sum += std::max(0, row->PropWeight);
        // The first row whose running sum exceeds r wins. With weights 2, 0 and 3, an r of 1 draws
        // the first row and an r of 2 the third; a row of weight 0 can't be drawn, as it never
        // raises the sum.
        if (sum > r) {
            drawn = row->ID;
            break;
        }
    }
    return UIHelp::GetRandomSameTypeWorker(drawn);
}

void BuffController::SendCard(int iCardId) {
    if (iCardId >= 1 && iCardId <= 9) {
        const int lowest = BuildingManager::Instance().isEventScene ? ConstValue::EventWorkManId
                                                                    : ConstValue::MIN_ITEM_ID;
        // With 1010 as the highest item reached, card 3 gives item 1007. The floor keeps early
        // players, whose highest item is still close to the first one, from getting an id below
        // the range of the current scene.
        const int item = std::max(lowest, Player().MaxItemId() - iCardId);
        MergeController::GiveBoxItem(item, BOXType::Normal);
        return;
    }
    GiveSpecialGuest(iCardId);
}

void BuffController::GiveSpecialGuest(int iGuestId) {
    GuestInfo* guest = SpecialGuestInfo::GetDataById(iGuestId);
    if (guest == nullptr) {
        return;
    }
    // A copy that unlocks adds no shards. For a guest already unlocked, ToShards is added to the
    // stock and nothing is spent here; levelling takes a separate UseShard.
    if (guest->Lock()) {
        UnlockSpecialGuest(iGuestId);
    } else if (const auto row =
                   EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iGuestId)) {
        guest->Shard(guest->Shard() + row->ToShards);
    }
    EventListenerManager::Instance().Trigger(ListenerType::OnLevelUpNewSpecialGuest);
}

void BuffController::UnlockSpecialGuest(int iGuestId) {
    GuestInfo* guest = SpecialGuestInfo::GetDataById(iGuestId);
    if (guest == nullptr) {
        return;
    }
    // Level and star start over at 1 whatever the record held before. Shards are left alone:
    // UseShard has already taken its price, and a card costs none.
    guest->Lock(false);
    guest->ExpLevel(1);
    guest->Star(1);
    if (const auto row = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iGuestId)) {
        Player().AvatarIcons().UnlockById(row->AvatarIcon);
    }
    EventListenerManager::Instance().Trigger(ListenerType::OnGetNewSpecialGuest,
                                             {EventArg(iGuestId)});
}

void BuffController::GiveSpecialGuestPiece(int iGuestId, int iCount) {
    GuestInfo* guest = SpecialGuestInfo::GetDataById(iGuestId);
    if (guest == nullptr) {
        return;
    }
    guest->Shard(guest->Shard() + iCount);
    UpdateSpecialGuestShardInfo(iGuestId);
}

void BuffController::UpdateSpecialGuestShardInfo(int iGuestId) {
    GuestInfo* guest = SpecialGuestInfo::GetDataById(iGuestId);
    // Only a locked guest spends shards by itself. An unlocked one keeps collecting until UseShard
    // is called for it.
    if (guest != nullptr && guest->Lock() && IsEnoughShard(iGuestId)) {
        UseShard(iGuestId);
    }
    EventListenerManager::Instance().Trigger(ListenerType::OnLevelUpNewSpecialGuest);
}

int BuffController::GetLevelUpCostShard(int iGuestId) {
    GuestInfo* guest = SpecialGuestInfo::GetDataById(iGuestId);
    if (guest == nullptr) {
        return 0;
    }
    // The price of a level stands in the row of the level being reached, hence the + 1. A result
    // of 0 can also mean that there is no such row, so test IsEnoughShard before treating it as a
    // price.
    const auto row = EarningController::Instance().GetSpecialGuestLvUpCoinCfgById(
        iGuestId, guest->ExpLevel() + 1);
    return row != nullptr ? row->Cost : 0;
}

bool BuffController::IsEnoughShard(int iGuestId) {
    GuestInfo* guest = SpecialGuestInfo::GetDataById(iGuestId);
    if (guest == nullptr) {
        return false;
    }
    if (isMaxLevel(iGuestId)) {
        Instance().W("IsEnoughShard():已经最大等级!!(ExpLevel:{0})", guest->ExpLevel());
        return false;
    }
    const auto row = EarningController::Instance().GetSpecialGuestLvUpCoinCfgById(
        iGuestId, guest->ExpLevel() + 1);
    if (row == nullptr) {
        return false;  // no next level to buy
    }
    return guest->Shard() >= row->Cost;
}

bool BuffController::UseShard(int iGuestId) {
    if (!IsEnoughShard(iGuestId)) {
        return false;
    }
    GuestInfo* guest = SpecialGuestInfo::GetDataById(iGuestId);
    // Pay before unlocking or levelling: the price is looked up from the current level, and after
    // the change it would be that of the following one. With 25 shards and a price of 20, 5
    // remain.
    guest->Shard(guest->Shard() - GetLevelUpCostShard(iGuestId));
    if (guest->Lock()) {
        UnlockSpecialGuest(iGuestId);
    } else {
        LevelUpSpecialGuest(iGuestId);
    }
    EventListenerManager::Instance().Trigger(ListenerType::OnLevelUpNewSpecialGuest);
    return true;
}

void BuffController::LevelUpSpecialGuest(int iGuestId) {
    GuestInfo* guest = SpecialGuestInfo::GetDataById(iGuestId);
    if (guest == nullptr) {
        return;
    }
    // The level goes up first because the star is read from the row of the new level; without such
    // a row the star stays as it was. Neither price nor maximum is checked here, that is
    // UseShard's part.
    guest->ExpLevel(guest->ExpLevel() + 1);
    if (const auto row = EarningController::Instance().GetSpecialGuestLvUpCoinCfgById(
            iGuestId, guest->ExpLevel())) {
        guest->Star(row->Star);
    }
}

int BuffController::GetSpecialGuestMaxLevel(int iGuestId) {
    const auto guest = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iGuestId);
    if (guest == nullptr) {
        Instance().E("GetSpecialGuestMaxLevel():特殊工人数据不存在!(ID:{0})", iGuestId);
        return 0;
    }
    int highest = 0;
    bool any = false;
    for (const auto& [key_, row] : EntityData_SpecialGuestLvlUpbyCoinCfgMgr::Instance().Dict()) {
        // Level rows belong to a produce type, not to a single guest, so guests of one type share
        // the same maximum.
        if (row->ProduceType == guest->ProduceType) {
            highest = any ? std::max(highest, row->Level) : row->Level;
            any = true;
        }
    }
    if (!any) {
        Instance().E("GetSpecialGuestMaxLevel():特殊工人升级数据不存在!(ID:{0} ProduceType)",
                     iGuestId);
        return 0;
    }
    return highest;
}

bool BuffController::isMaxLevel(int iGuestId) {
    GuestInfo* guest = SpecialGuestInfo::GetDataById(iGuestId);
    // GetSpecialGuestMaxLevel answers 0 when its data is missing, so a guest still at level 0 then
    // counts as being at the maximum.
    return guest != nullptr && guest->ExpLevel() == GetSpecialGuestMaxLevel(iGuestId);
}

int BuffController::GetNextLevelUpCost(int iGuestId) {
    GuestInfo* guest = SpecialGuestInfo::GetDataById(iGuestId);
    // At the maximum a missing next row is expected, so this returns before the error line below
    // can be written.
    if (guest == nullptr || isMaxLevel(iGuestId)) {
        return 0;
    }
    const int next = guest->ExpLevel() + 1;
    const auto row = EarningController::Instance().GetSpecialGuestLvUpCoinCfgById(iGuestId, next);
    if (row == nullptr) {
        Instance().E(
            "GetNextLevelUpCost():下一等级的数据不存在!请检查Excel表(EntityData_"
            "SpecialGuestLvlUpbyCoin)!(WorkerId:{0} Lv.{1} -> Lv.{2})",
            iGuestId, guest->ExpLevel(), next);
        return 0;
    }
    return row->Cost;
}

int BuffController::GetSpecialGuestMaxStar(int iGuestId) {
    int highest = 0;
    bool any = false;
    for (const auto& [key_, row] : EntityData_SpecialGuestLvlUpCfgMgr::Instance().Dict()) {
        // In this table Level holds the star number and AvatarID the guest id;
        // GetSpecialGuestStarUpData matches the same two columns.
        if (row->AvatarID == iGuestId) {
            highest = any ? std::max(highest, row->Level) : row->Level;
            any = true;
        }
    }
    if (!any) {
        Instance().E("GetSpecialGuestMaxStar():特殊工人星级数据不存在!(ID:{0})", iGuestId);
    }
    return highest;
}

std::shared_ptr<EntityData_SpecialGuestLvlUpCfg> BuffController::GetSpecialGuestStarUpData(
    int iGuestId, int iStar) {
    for (const auto& [key_, row] : EntityData_SpecialGuestLvlUpCfgMgr::Instance().Dict()) {
        if (row->AvatarID == iGuestId && row->Level == iStar) {
            return row;
        }
    }
    return nullptr;
}

std::string BuffController::GetSpecialGustStarUpDataTxtRate(int iGuestId, int iStar) {
    const auto guest = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iGuestId);
    const auto star = GetSpecialGuestStarUpData(iGuestId, iStar);
    if (guest == nullptr || star == nullptr) {
        return "";
    }
    // Types 1 to 3 store a fraction and are shown as a percentage, 0.15 as 15%; types 4 and 5 are
    // shown as stored. For other types the empty text tells GetSpecialGuestStarUpDataTxtInfo to
    // leave the rate out.
    switch (guest->AttrType) {
        case 1:
        case 2:
        case 3:
            return NumberText(star->Numeric * 100.0f) + "%";
        case 4:
        case 5:
            return NumberText(star->Numeric);
        default:
            return "";
    }
}

std::string BuffController::GetSpecialGuestStarUpDataTxtInfo(int iGuestId, int iStar) {
    const auto guest = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iGuestId);
    const std::string describe = guest != nullptr ? guest->AttrDescri : std::string();
    const std::string rate = GetSpecialGustStarUpDataTxtRate(iGuestId, iStar);
    if (rate.empty()) {
        return describe;
    }
    return describe + "<color=\"#3DFF46\"> + " + rate + "</color>";
}

}  // namespace hx
