/*
 * Runs the merge board kept in the save: moving, merging, using and recycling tokens, the queue of
 * tokens waiting for a slot, and the energy, experience and shop purchases around them. A slot's
 * ItemId is -1 when empty, -2 for a golden box and positive for a worker. Changes are written to
 * the save first and then raised as events, so listeners read the new state. When a merge, a swap
 * or a removal ends, SendBoxItem moves waiting tokens into free slots. While the tutorial's gate
 * is closed, dragging, using and recycling pass only if they match an allowed operation.
 */
#include "merge/MergeController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/NumberUtil.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/config/EntityData_PlayerCfgMgr.h"
#include "data/config/EntityData_SettingsCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/CollectionBuffType.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/BuffController.h"
#include "economy/DriftingBox.h"
#include "economy/EarningController.h"
#include "merge/UIMergeLayer.h"
#include "merge/UIUnlockWorkManLayer.h"
#include "net/ServerUtil.h"
#include "platform/AdPointsController.h"
#include "platform/QelSdk.h"
#include "progression/GuideManager.h"
#include "workers/UILevelUpLayer.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/WorldHouseController.h"

namespace hx {

std::unique_ptr<MergeController> MergeController::instance_;

namespace {

// Empty until SetRandom fills it; Draw then uses it in place of the built-in generator.
std::function<int()>& RandomSource() {
    static std::function<int()> source;
    return source;
}

std::function<float(GuestBuffType)>& GuestBuffSource() {
    static std::function<float(GuestBuffType)> source;
    return source;
}

// The built-in generator gives 0 to 99, both included, which is the range SetShopAD splits into
// bands. A source set from outside is used as it is, without a range check.
int Draw() {
    if (RandomSource()) {
        return RandomSource()();
    }
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, 99)(engine);
}

const char* StateName(PlatformUnitState iState) {
    switch (iState) {
        case PlatformUnitState::None:
            return "None";
        case PlatformUnitState::Idle:
            return "Idle";
        case PlatformUnitState::Used:
            return "Used";
        case PlatformUnitState::InBox:
            return "InBox";
        case PlatformUnitState::Merging:
            return "Merging";
        case PlatformUnitState::Locking:
            return "Locking";
    }
    return "Unknown";
}

bool InEventScene() {
    return BuildingManager::Instance().isEventScene;
}

void Sound(const char* iClip) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound(iClip);
    }
}

void Raise(std::string_view iName, const EventArgs& iArgs = {}) {
    EventListenerManager::Instance().Trigger(iName, iArgs);
}

PlayerDataInfo& Player() {
    return GameDataManager::Instance().GetGameData().playerInfo;
}

std::shared_ptr<EntityData_ManCfg> Row(int iId) {
    return EntityData_ManCfgMgr::Instance().GetDataByID(iId);
}

// The operation named by the text, when it names one.
std::optional<PlatformItemOperation> OperationByName(const std::string& iName) {
    static const std::pair<const char*, PlatformItemOperation> kNames[] = {
        {"callBack", PlatformItemOperation::callBack},
        {"useDrag", PlatformItemOperation::useDrag},
        {"mergeDrag", PlatformItemOperation::mergeDrag},
        {"swapDrag", PlatformItemOperation::swapDrag},
        {"recycle", PlatformItemOperation::recycle}};
    for (const auto& [name, op] : kNames) {
        if (iName == name) {
            return op;
        }
    }
    return std::nullopt;
}

// A whole decimal text as an int; none for anything else (signs allowed, no spaces).
std::optional<int> ParseIndex(const std::string& iText) {
    // Ten characters at most keep the number well inside long long, so stoll cannot throw.
    // "2147483648" passes this test and is refused by the int range check below.
    if (iText.empty() || iText.size() > 10) {
        return std::nullopt;
    }
    std::size_t at = iText[0] == '-' || iText[0] == '+' ? 1 : 0;
    if (at == iText.size()) {
        return std::nullopt;
    }
    for (std::size_t i = at; i < iText.size(); ++i) {
        if (iText[i] < '0' || iText[i] > '9') {
            return std::nullopt;
        }
    }
    const long long value = std::stoll(iText);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

}  // namespace

// The listeners are registered here, so tutorial events reach the gate only once Instance has been
// called. Passing this as the owner lets ResetInstance remove them together.
MergeController::MergeController() {
    auto& bus = EventListenerManager::Instance();
    bus.AddEventListener(ListenerType::OnSetPlatformItemOperation, this,
                         [this](const EventArgs& iParam) { OnSetPlatformItemOperation(iParam); });
    bus.AddEventListener(ListenerType::OnCleanPlatformItemOperation, this,
                         [this] { OnCleanPlatformItemOperation(); });
}

MergeController& MergeController::Instance() {
    if (!instance_) {
        instance_.reset(new MergeController());
    }
    return *instance_;
}

void MergeController::ResetInstance() {
    // The listeners go before the object, because their lambdas hold a pointer to it.
    if (instance_) {
        EventListenerManager::Instance().RemoveEventListener(instance_.get());
    }
    instance_.reset();
}

void MergeController::SetRandom(std::function<int()> iRandom) {
    RandomSource() = std::move(iRandom);
}

void MergeController::SetGuestBuff(std::function<float(GuestBuffType)> iBuff) {
    GuestBuffSource() = std::move(iBuff);
}

// A source set through SetGuestBuff replaces the buff controller for every kind of buff, not just
// for some.
float MergeController::GuestBuff(GuestBuffType iType) {
    return GuestBuffSource() ? GuestBuffSource()(iType)
                             : BuffController::getSpecialGuestBuff(iType);
}

// A null name makes a missing board silent, which suits plain queries; the operations that change
// the board mostly pass a name and get an error in the log.
WarPlatformInfo* MergeController::Board(const char* iWho) {
    WarPlatformInfo* board = GameDataManager::Instance().GetGameData().GetMergeItemsInfo();
    if (board == nullptr && iWho != nullptr) {
        Instance().E("{0}():没有合成区信息!!", iWho);
    }
    return board;
}

// The pointer leads straight into the saved list, so writes through it change the save. It holds
// only as long as the list is not resized.
PlatformUnitInfo* MergeController::Slot(WarPlatformInfo& iBoard, int iIndex) {
    if (iIndex < 0 || iIndex >= static_cast<int>(iBoard.unitInfoList.size())) {
        return nullptr;
    }
    return &iBoard.unitInfoList[static_cast<std::size_t>(iIndex)];
}

// Finds the lowest free slot. Only -1 counts as free, so a golden box (-2) occupies its slot.
int MergeController::FirstEmpty(const WarPlatformInfo& iBoard) {
    for (std::size_t i = 0; i < iBoard.unitInfoList.size(); ++i) {
        if (iBoard.unitInfoList[i].ItemId == -1) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------
// The board

std::vector<int> MergeController::GetEmptySpace() {
    std::vector<int> spaces;
    if (WarPlatformInfo* board = Board(nullptr)) {
        for (std::size_t i = 0; i < board->unitInfoList.size(); ++i) {
            if (board->unitInfoList[i].ItemId == -1) {
                spaces.push_back(static_cast<int>(i));
            }
        }
    }
    return spaces;
}

bool MergeController::HasGoldenBox() {
    WarPlatformInfo* board = Board(nullptr);
    return board != nullptr &&
           std::any_of(board->unitInfoList.begin(), board->unitInfoList.end(),
                       [](const PlatformUnitInfo& u) { return u.ItemId == -2; });
}

const PlatformUnitInfo* MergeController::GetCurrentMaxItemLevelMergeInfo() {
    WarPlatformInfo* board = Board(nullptr);
    if (board == nullptr) {
        return nullptr;
    }
    const PlatformUnitInfo* best = nullptr;
    for (const PlatformUnitInfo& unit : board->unitInfoList) {
        // Ids above 0 leave out empty slots and golden boxes. The strict comparison keeps the
        // first of several equal tokens.
        if (unit.ItemId > 0 && (best == nullptr || unit.ItemId > best->ItemId)) {
            best = &unit;
        }
    }
    return best;
}

// A worker always merges into the next id, so the chain ends at the first id whose successor has
// no row.
bool MergeController::CanMergeNextItem(int iItemId) {
    return Row(iItemId + 1) != nullptr;
}

// The starting worker is the floor, also for an empty board.
int MergeController::GetMaxItemId() {
    const PlatformUnitInfo* top = GetCurrentMaxItemLevelMergeInfo();
    return top != nullptr ? std::max(top->ItemId, ConstValue::GetMinItem())
                          : ConstValue::GetMinItem();
}

void MergeController::MergeItem(int iSelfIndex, int iTargetIndex) {
    // A drag can end as a merge, a swap or a refusal, and the gate is asked for mergeDrag in each
    // case, even when the result is a swap.
    if (!CheckCanOperate(PlatformItemOperation::mergeDrag, iSelfIndex, iTargetIndex)) {
        return;
    }
    if (InEventScene()) {
        QelSdk::logEvent("event_merge_event");
    }
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        Instance().E("MergeItem():GetNewestHouse Failed!!");
        return;
    }
    WarPlatformInfo* board = Board("MergeItem");
    if (board == nullptr) {
        return;
    }
    PlatformUnitInfo* target = Slot(*board, iTargetIndex);
    PlatformUnitInfo* self = Slot(*board, iSelfIndex);
    if (target == nullptr || self == nullptr) {
        Instance().E("MergeItem():没有对应位置 Self:{0} Target:{1}", iSelfIndex, iTargetIndex);
        return;
    }
    // A worker that is out on the target slot is called back first, which makes it Idle and lets
    // the merge go on. If the gate refuses the call back, the state stays Used and the check below
    // stops the drag.
    if (target->State == PlatformUnitState::Used) {
        UseItem(iTargetIndex, false);
    }
    // The comparison treats states ordered after Idle as busy, so reordering the enum would change
    // which tokens can be dragged.
    if (target->State > PlatformUnitState::Idle || self->State > PlatformUnitState::Idle) {
        Instance().I("MergeItem():被使用不能合成!Self:Index:{0}-State:{1} Target:{2}-State:{3}",
                     iSelfIndex, StateName(self->State), iTargetIndex, StateName(target->State));
        SendBoxItem();
        return;
    }
    // Two tokens of id 5 in slots 3 and 7, with 3 dragged onto 7, leave id 6 in slot 7 and slot 3
    // empty. Equal tokens at the end of the chain fail this test and are swapped instead.
    if (iSelfIndex != iTargetIndex && target->ItemId > 0 && target->ItemId == self->ItemId &&
        Row(target->ItemId) != nullptr && CanMergeNextItem(target->ItemId)) {
        const int old = self->ItemId;
        const int merged = old + 1;
        target->ItemId = merged;
        self->ItemId = -1;
        self->State = PlatformUnitState::None;
        PlayerDataInfo& player = Player();
        player.PlayerSpiritCount(player.PlayerSpiritCount() +
                                 ConstValue::RECOVER_SPIRIT_MERGE_TIME);
        // Must come before UpdateMaxItemId, because the gain depends on the highest id reached
        // before this merge.
        AddMergeExpForSpecialWorker(merged);
        if (!GuideManager::Instance().IsCompleteModule("energyfull") && house->HouseId == 1001 &&
            player.IsEnergyFullConditionOk) {
            Add2MaxMergeEnergy();
        }
        // A merge sends four arguments and the plain move below only two, so listeners can tell
        // them apart by the count.
        Raise(ListenerType::OnMergeItem, {iSelfIndex, iTargetIndex, merged, old});
        UpdateMaxItemId(merged, old);
        QelSdkEvent payload;
        payload.type = std::to_string(old);
        QelSdk::logEvent("merge_event", payload);
        SendBoxItem();
        return;
    }
    if (iSelfIndex != iTargetIndex) {
        // Dropping on an empty slot is also a swap: the token moves over and the -1 comes back to
        // the slot it left.
        std::swap(self->ItemId, target->ItemId);
        std::swap(self->State, target->State);
    }
    // Also raised when a token is dropped on its own slot, where nothing has changed.
    Raise(ListenerType::OnMergeItem, {iSelfIndex, iTargetIndex});
    SendBoxItem();
}

// With iPlaced true the token goes out to work, otherwise it is called back. The closing event is
// raised even when the gate refuses, but not for a missing or empty slot.
void MergeController::UseItem(int iIndex, bool iPlaced, const glm::vec2& iScreenPos) {
    WarPlatformInfo* board = Board(nullptr);
    PlatformUnitInfo* slot = board != nullptr ? Slot(*board, iIndex) : nullptr;
    if (slot == nullptr) {
        Instance().E("UseItem():没有对应位置 ({0})", iIndex);
        return;
    }
    Instance().I("use1{0}", iIndex);
    if (slot->ItemId == -1) {
        return;
    }
    if (iPlaced) {
        // A token without a worker row (or a golden box) cannot become a worker.
        if (slot->ItemId < 0 || Row(slot->ItemId) == nullptr) {
            Instance().E("UseItem():slot {0} holds no worker (ItemId {1})", iIndex, slot->ItemId);
        } else if (CheckCanOperate(PlatformItemOperation::useDrag, iIndex, -1)) {
            slot->State = PlatformUnitState::Used;
            Raise(ListenerType::OnUseItem, {iIndex, true, iScreenPos});
        }
    } else if (CheckCanOperate(PlatformItemOperation::callBack, iIndex, -1)) {
        Instance().I("删除!!");
        slot->State = PlatformUnitState::Idle;
        // A worker coming back has at least one spirit, so a count of 0 or less is raised to 1.
        if (slot->SpiritCount <= 0) {
            slot->SpiritCount = 1;
        }
        CheckShowAwakeAnimalButton();
        Raise(ListenerType::OnUseItem, {iIndex, false});
        Raise(ListenerType::OnGuideCallBackItem, {iIndex, false});
    }
    Raise(ListenerType::OnRefreshworkerNum);
}

void MergeController::RecycleItem(int iPosIndex) {
    if (!CheckCanOperate(PlatformItemOperation::recycle, iPosIndex, -1)) {
        return;
    }
    WarPlatformInfo* board = Board("RecycleItem");
    if (board == nullptr) {
        return;
    }
    PlatformUnitInfo* slot = Slot(*board, iPosIndex);
    // Empty slots and golden boxes have no worker price and are refused here. The refund is taken
    // from the current cost with its discounts, not from what was once paid: a cost of 1234 gives
    // back 123.
    if (slot == nullptr || slot->ItemId <= 0) {
        Instance().E("RecycleItem():没有对应位置 ({0})", iPosIndex);
        return;
    }
    // A tenth of the price in whole gold, to the digit: nothing below one coin.
    UIHelp::AddCoin(
        NumberUtil::CvtDecimal(NumberUtil::DecimalMul(GetGoldCost(slot->ItemId), "0.1")), "", true);
    // Comes last because it overwrites the id the refund was worked out from.
    DestroyItem(iPosIndex);
}

void MergeController::DestroyItem(int iPosIndex) {
    WarPlatformInfo* board = Board("DestroyItem");
    if (board == nullptr) {
        return;
    }
    PlatformUnitInfo* slot = Slot(*board, iPosIndex);
    if (slot == nullptr) {
        Instance().E("DestroyItem():没有对应位置 ({0})", iPosIndex);
        return;
    }
    slot->ItemId = -1;
    slot->State = PlatformUnitState::Idle;
    Raise(ListenerType::OnDestroyItem, {iPosIndex});
    // The freed slot may be filled again at once from the queue, so by the time this returns it
    // need not be empty.
    SendBoxItem();
}

// ---------------------------------------------------------------------------------------------
// Boxes and the queue

void MergeController::GiveBoxItem(int iId, BOXType iBoxType) {
    WarPlatformInfo* board = Board("RecycleItem");
    if (board == nullptr) {
        return;
    }
    // With a full board the token is not lost: it goes to the back of the queue with its box type,
    // and no event is raised until it gets a slot.
    const int index = FirstEmpty(*board);
    if (index < 0) {
        board->tempItemList.emplace_back(iId, iBoxType);
        return;
    }
    PlatformUnitInfo& slot = board->unitInfoList[static_cast<std::size_t>(index)];
    slot.ItemId = iId;
    slot.State = PlatformUnitState::InBox;
    Raise(ListenerType::GiveBoxItem, {index, iBoxType});
}

// Writes over whatever the slot holds without looking, so callers pass an index they have found to
// be free.
void MergeController::PlaceOpen(int iId, int iIndex) {
    WarPlatformInfo* board = Board(nullptr);
    PlatformUnitInfo* slot = board != nullptr ? Slot(*board, iIndex) : nullptr;
    if (slot == nullptr) {
        return;
    }
    slot->ItemId = iId;
    slot->State = PlatformUnitState::Idle;
    Raise(ListenerType::OnBuyItem, {iIndex});
}

void MergeController::GiveItem(int iId) {
    WarPlatformInfo* board = Board("GiveItem");
    if (board == nullptr) {
        return;
    }
    const int index = FirstEmpty(*board);
    if (index < 0) {
        // The queue holds only boxes, so a token that finds no room now arrives later as a closed
        // Normal box instead of lying open.
        board->tempItemList.emplace_back(iId, BOXType::Normal);
        return;
    }
    PlaceOpen(iId, index);
}

// Runs until the board is full or the queue is empty. Only with an empty queue and a slot to spare
// does the merge panel get its chance to drop a golden box.
void MergeController::SendBoxItem() {
    // Each box asks for the free slots again: a listener may have filled one (the golden box).
    for (;;) {
        WarPlatformInfo* board = Board("RecycleItem");
        if (board == nullptr || FirstEmpty(*board) < 0) {
            return;
        }
        if (board->tempItemList.empty()) {
            if (auto* panel = UIMgr::GetPanel<UIMergeLayer>()) {
                panel->TryDropGoldenBox();
            }
            return;
        }
        // The newest token goes first: with A and then B waiting and one free slot, B is placed.
        // It is copied and removed before GiveBoxItem runs, because that call may append to the
        // same list.
        const std::pair<int, BOXType> newest = board->tempItemList.back();
        board->tempItemList.pop_back();
        GiveBoxItem(newest.first, newest.second);
    }
}

void MergeController::RandomBox() {
    WarPlatformInfo* board = Board("RandomBox");
    if (board == nullptr) {
        return;
    }
    const std::size_t free = GetEmptySpace().size();
    if (free == 0) {
        return;
    }
    // Tokens already waiting count against the free slots: with three free, a box is given while
    // at most two wait.
    if (board->tempItemList.size() < free) {
        GiveBoxItem(GetRandomId(), BOXType::Normal);
    }
}

int MergeController::GetRandomId() {
    const int low = ConstValue::GetMinItem();
    const int top = Player().MaxItemId();
    int id = low;
    // No draw is made; the id follows the highest worker. With a lowest id of 1, a top of 9 still
    // gives 1, a top of 10 gives 2, and from there the result stays eight below the top.
    if (top + 1 - low >= 10) {
        id = top - 8;
    }
    const float buff = GuestBuff(GuestBuffType::AutoDropLevel);
    if (buff > 0.0f) {
        // Only the whole part of the buff counts: 1.7 raises the id by one and 0.9 by nothing.
        id += static_cast<int>(std::trunc(buff));
    }
    return id;
}

void MergeController::OpenBoxItem(int iIndex) {
    WarPlatformInfo* board = Board("RecycleItem");
    if (board == nullptr) {
        return;
    }
    PlatformUnitInfo* slot = Slot(*board, iIndex);
    // Only a closed box can be opened, so a second call for the same slot ends here with an error
    // and raises no event.
    if (slot == nullptr || slot->State != PlatformUnitState::InBox) {
        Instance().E("OpenBoxItem():没有对应位置 ({0})", iIndex);
        return;
    }
    slot->State = PlatformUnitState::Idle;
    Raise(ListenerType::OnOpenBoxItem, {iIndex});
}

// Brings loaded board data back into the ranges the other methods expect. A slot at position 4
// that claims index 7 gets 4, and unknown states and box kinds get a default. Ids are never
// changed. All findings go into one log line, and a board in order logs nothing.
void MergeController::RepairBoard() {
    WarPlatformInfo* board = Board("RepairBoard");
    if (board == nullptr) {
        return;
    }
    int indexes = 0;
    int states = 0;
    int kinds = 0;
    int rowless = 0;
    for (std::size_t i = 0; i < board->unitInfoList.size(); ++i) {
        PlatformUnitInfo& unit = board->unitInfoList[i];
        if (unit.Index != static_cast<int>(i)) {
            unit.Index = static_cast<int>(i);
            ++indexes;
        }
        // A saved number can lie outside the enum, so it is compared as an int before it is used
        // as a state.
        const int state = static_cast<int>(unit.State);
        if (state < 0 || state > static_cast<int>(PlatformUnitState::Locking)) {
            // A golden box stays a box; anything else lies open on the board.
            unit.State = unit.ItemId == -2 ? PlatformUnitState::InBox : PlatformUnitState::Idle;
            ++states;
        }
        if (unit.ItemId > 0 && Row(unit.ItemId) == nullptr) {
            ++rowless;  // shown and kept; it never merges
        }
    }
    for (auto& [id, kind] : board->tempItemList) {
        const int k = static_cast<int>(kind);
        if (k < 0 || k > static_cast<int>(BOXType::GoldenBox)) {
            kind = BOXType::Normal;
            ++kinds;
        }
        if (id > 0 && Row(id) == nullptr) {
            ++rowless;
        }
    }
    if (indexes + states + kinds + rowless > 0) {
        Instance().E(
            "RepairBoard(): {0} slot indexes and {1} unknown slot states set right, {2} "
            "unknown box kinds made Normal; {3} tokens without a worker row kept",
            indexes, states, kinds, rowless);
    }
}

// Opens the boxes in the data only, without events, so a view already on screen is not told.
// Before the "gamestart" module is complete the boxes stay closed.
void MergeController::OpenAllBox() {
    if (!GuideManager::Instance().IsCompleteModule("gamestart")) {
        return;
    }
    if (WarPlatformInfo* board = Board("RecycleItem")) {
        for (PlatformUnitInfo& unit : board->unitInfoList) {
            if (unit.State == PlatformUnitState::InBox) {
                unit.State = PlatformUnitState::Idle;
            }
        }
    }
}

// Frees the slots GiveItemByOnlyData had reserved whose UnlockItemData call never came. It raises
// no event.
void MergeController::UnlockAllItem() {
    if (WarPlatformInfo* board = Board("RecycleItem")) {
        for (PlatformUnitInfo& unit : board->unitInfoList) {
            if (unit.State == PlatformUnitState::Locking) {
                unit.State = PlatformUnitState::Idle;
            }
        }
    }
}

int MergeController::GiveItemByOnlyData(int iItemId) {
    WarPlatformInfo* board = Board("GiveItemByOnlyData");
    if (board == nullptr) {
        return -1;
    }
    const int index = FirstEmpty(*board);
    if (index < 0) {
        // Returning slot 0 here would let the caller fly a token onto an occupied slot.
        Instance().W("GiveItemByOnlyData(): no free slot for {0}", iItemId);
        return -1;
    }
    PlatformUnitInfo& slot = board->unitInfoList[static_cast<std::size_t>(index)];
    slot.ItemId = iItemId;
    // The slot is taken but held: Locking keeps the token from being merged or moved until
    // UnlockItemData. No event is raised, so showing the token is up to the caller, who gets the
    // index for it.
    slot.State = PlatformUnitState::Locking;
    return index;
}

void MergeController::UnlockItemData(int iIndex) {
    WarPlatformInfo* board = Board("UnlockItemData");
    PlatformUnitInfo* slot = board != nullptr ? Slot(*board, iIndex) : nullptr;
    // Other states are left alone, so a late or repeated unlock cannot open a box or call a worker
    // back.
    if (slot != nullptr && slot->State == PlatformUnitState::Locking) {
        slot->State = PlatformUnitState::Idle;
    }
}

// ---------------------------------------------------------------------------------------------
// Energy, experience and level

int MergeController::GetMaxEnergy() {
    auto row = EntityData_SettingsCfgMgr::Instance().GetDataByLevel(Player().UserLevel());
    return row != nullptr ? row->Energy : 0;
}

void MergeController::AddMergeExpForSpecialWorker(int iNormalWorkerID) {
    PlayerDataInfo& player = Player();
    const int top = player.MaxItemId();
    const int max = GetMaxEnergy();
    auto row = Row(iNormalWorkerID);
    if (row == nullptr) {
        Instance().E("AddMergeExpForSpecialWorker workId is out of range");
        return;
    }
    // The gain shrinks by a factor of 1.3 for each step below the top. With a MergeEnergy of 100,
    // a merge into a new highest id has exponent 0 and gives 100, one that equals the top gives
    // 76, and one two steps below it gives 45.
    const double x = static_cast<double>(row->MergeEnergy) /
                     std::pow(1.3, static_cast<double>(top - iNormalWorkerID + 1));
    // The cap at 1e9 keeps the cast within int, and even the weakest merge earns 1.
    const int gain = std::max(1, static_cast<int>(std::trunc(std::min(x, 1e9))));
    const long long e = static_cast<long long>(player.MergeEnergy()) + gain;
    // Until the bar has been filled by Add2MaxMergeEnergy, merging stops one short of the maximum:
    // with a maximum of 50, 48 plus 5 gives 49. Once the flag is set, the same merge reaches 50.
    if (player.IsAddMaxEnergy) {
        player.MergeEnergy(static_cast<int>(std::min<long long>(e, max)));
    } else {
        player.MergeEnergy(e < max ? static_cast<int>(e) : max - 1);
    }
}

void MergeController::Add2MaxMergeEnergy() {
    PlayerDataInfo& player = Player();
    // While the flag is set a further call does nothing, so repeated merges cannot refill the bar
    // this way.
    if (player.IsAddMaxEnergy) {
        return;
    }
    player.MergeEnergy(GetMaxEnergy());
    player.IsAddMaxEnergy = true;
}

void MergeController::UpdateMaxItemId(int iId, int iOrigin) {
    PlayerDataInfo& player = Player();
    auto row = Row(iId);
    if (row != nullptr) {
        // Experience doubles with each level of the merged worker: level 5 earns 32. It is added
        // on each merge whose result has a row, whether or not that worker is new.
        const double exp = std::floor(std::pow(2.0, static_cast<double>(row->Level)));
        player.UserExp(NumberUtil::GalaxyAdd(player.UserExp(), UIHelp::CvtDouble(exp, true)));
    }
    // Merges that bring no new highest worker end here with the level check. A new one opens the
    // unlock panel instead, and its experience stays stored until the next CheckLevelUp.
    if (player.MaxItemId() >= iId) {
        CheckLevelUp();
        return;
    }
    player.MaxItemId(iId);
    if (row != nullptr) {
        player.AvatarIcons().UnlockById(row->AvatarIcon);
    }
    auto data = std::make_shared<UIUnlockWorkManLayerData>();
    data->id = iId;
    data->origin = iOrigin;
    UIMgr::OpenPanel(UIUnlockWorkManLayer::NAME, data, PanelLevel::Const);
    QelSdkEvent payload;
    payload.type = std::to_string(iId);
    QelSdk::logEvent(InEventScene() ? "event_worker_unlock" : "worker_unlock", payload);
    // Any value but 0 puts the video offer four below the new top without a draw, replacing an
    // offer that is already there.
    SetShopAD(4);
    Raise(ListenerType::OnUpdateMaxItem);
    if (row != nullptr && row->Level == ConstValue::GOLD_BOX_MIN_LEVEL + 1) {
        AdPointsController::Instance().TriggerAdPoint(EAdPointType::GoldenBox);
    }
    if (row != nullptr && row->Level == ConstValue::UNLOCK_DRIFTING_LEVEL) {
        if (DriftingBox* box = DriftingBox::Instance()) {
            box->Init();
        }
    }
}

void MergeController::CheckLevelUp() {
    PlayerDataInfo& player = Player();
    auto row = EntityData_PlayerCfgMgr::Instance().GetDataByID(player.UserLevel());
    if (row == nullptr || !NumberUtil::IsNumeric(row->exp)) {
        return;
    }
    const std::string& need = row->exp;
    // The experience must exceed the need, not just reach it. With a need of 100, a total of 130
    // moves up one level and keeps 30.
    if (NumberUtil::CompareTwoStringNum(player.UserExp(), need) <= 0) {
        return;
    }
    // The table's last level is the highest: a level without a row has no board, energy or
    // worker limit, and the experience would be spent on no level.
    if (EntityData_PlayerCfgMgr::Instance().GetDataByID(player.UserLevel() + 1) == nullptr) {
        return;
    }
    // One level per call: if the rest is enough for another level, that waits for the next call.
    // The new level is set before the panel data reads it.
    player.UserLevel(player.UserLevel() + 1);
    player.UserExp(NumberUtil::GalaxySub(player.UserExp(), need));
    auto data = std::make_shared<UILevelUpLayerData>();
    data->level = player.UserLevel();
    UIMgr::OpenPanel(UILevelUpLayer::NAME, data, PanelLevel::Const);
}

void MergeController::CheckShowAwakeAnimalButton() {
    Raise(ListenerType::OnShowAwakeAnimalButton, {Player().IsAnimalRest()});
}

// ---------------------------------------------------------------------------------------------
// The tutorial's gate

bool MergeController::CheckCanOperate(PlatformItemOperation iOperation, int iSelfIndex,
                                      int iTargetIndex) {
    MergeController& self = Instance();
    // With the gate open every move is allowed and the list is not consulted.
    if (!self.NeedJudgeOpreation) {
        return true;
    }
    const bool twoIndexes = iOperation == PlatformItemOperation::mergeDrag ||
                            iOperation == PlatformItemOperation::swapDrag;
    for (const auto& [op, args] : self.legalOperation) {
        if (op != iOperation || args.empty() || args[0] != iSelfIndex) {
            continue;
        }
        // Merge and swap drags must match both slots in the given order: an entry for 2 onto 5
        // does not allow 5 onto 2. For the other operations the first index decides and the target
        // is ignored.
        if (!twoIndexes || (args.size() > 1 && args[1] == iTargetIndex)) {
            return true;
        }
    }
    return false;
}

void MergeController::OnSetPlatformItemOperation(const EventArgs& iParam) {
    // The gate closes before the event is read, so a malformed event leaves it closed. Each valid
    // event adds one more allowed move to those already listed.
    NeedJudgeOpreation = true;
    if (iParam.empty() || !iParam[0].Is<std::string>()) {
        W("OnSetPlatformItemOperation(): no operation name; every move stays refused");
        return;
    }
    const std::optional<PlatformItemOperation> op = OperationByName(iParam[0].Get<std::string>());
    if (!op) {
        W("OnSetPlatformItemOperation(): unknown operation {0}", iParam[0].Get<std::string>());
        return;
    }
    std::vector<int> args;
    for (std::size_t i = 1; i < iParam.size(); ++i) {
        std::optional<int> index;
        if (iParam[i].Is<std::string>()) {
            index = ParseIndex(iParam[i].Get<std::string>());
        } else if (iParam[i].Is<int>()) {
            index = iParam[i].Get<int>();
        }
        // One unreadable index drops the whole operation. A shortened list would put later indexes
        // in the wrong place and could allow another move.
        if (!index) {
            E("OnSetPlatformItemOperation(): index {0} of {1} is not a number; the move is not "
              "allowed",
              i, iParam[0].Get<std::string>());
            return;
        }
        args.push_back(*index);
    }
    legalOperation.emplace_back(*op, std::move(args));
}

// The list is cleared along with the flag, or the moves of this step would still be allowed when
// the gate next closes.
void MergeController::OnCleanPlatformItemOperation() {
    NeedJudgeOpreation = false;
    legalOperation.clear();
}

// ---------------------------------------------------------------------------------------------
// Buying tokens

bool MergeController::IsGoldShop() {
    MergeController& self = Instance();
    // 0 stands for not yet asked. A stored answer other than 0 is kept for the life of the
    // instance, while a 0 is asked for again on each call. Both 0 and 1 mean a gold shop.
    if (self.shopItemType == 0) {
        self.shopItemType = GameDataManager::Instance().GetTypeByKey("shopT");
    }
    return self.shopItemType < 2;
}

std::string MergeController::GetGoldCost(int iId) {
    ShopInfo* shop = GameDataManager::Instance().GetGameData().shopInfo();
    // A missing shop or an unreadable price reads as "0", so callers that charge must ask
    // HasGoldPrice first to tell that from a real price.
    std::string p = shop != nullptr ? shop->GetPriceById(iId) : "0";
    if (!NumberUtil::IsDecimal(p)) {
        return "0";
    }
    const float d = GuestBuff(GuestBuffType::DiscountRatio);
    if (d > 0.0f) {
        // The discount is applied in whole thousandths: 0.25 gives 750, so a price of 2000 becomes
        // 1500. A discount above 1 is held at 0 and cannot make the price negative.
        const int k = static_cast<int>(std::trunc((1.0f - d) * 1000.0f));
        p = NumberUtil::ShiftPos(NumberUtil::GalaxyMut(p, std::to_string(std::max(k, 0))), "1000");
    }
    // The collection reduction works on the price already discounted, so the two multiply: 1500
    // with a reduction of 0.1 costs 1350.
    const double c =
        EarningController::Instance().GetCollectionBuff(CollectionBuffType::manCostReduce);
    // Gold is exact decimal text: the reduction is applied to every digit of the price.
    return NumberUtil::CvtDecimal(NumberUtil::DecimalMul(p, NumberUtil::ShortDecimal(1.0 - c)));
}

bool MergeController::HasGoldPrice(int iId) {
    ShopInfo* shop = GameDataManager::Instance().GetGameData().shopInfo();
    return shop != nullptr && NumberUtil::IsNumeric(shop->GetPriceById(iId));
}

int MergeController::GetGemCost(int iId) {
    auto row = Row(iId);
    return row != nullptr ? row->GemPrice : 0;
}

bool MergeController::CanGoldBuyItem(int iId) {
    if (!IsGoldShop()) {
        return false;
    }
    const int top = Player().MaxItemId();
    const int low = ConstValue::GetMinItem();
    // Gold reaches up to four below the highest worker, and the lowest worker can always be
    // bought. With a lowest id of 1, a top of 10 allows up to 6 and a top of 3 only 1.
    return iId <= std::max(top - 4, low);
}

bool MergeController::CanGemBuyItem(int iId) {
    const int top = Player().MaxItemId();
    const int low = ConstValue::GetMinItem();
    if (IsGoldShop()) {
        // Gems reach one step further than gold: at a top of 10 they buy up to 7, and in a shop
        // without gold up to 8.
        return iId < std::max(top - 2, low + 1);
    }
    return iId <= top - 2 || iId == low;
}

bool MergeController::CanADBuyItem(int iId) {
    ShopInfo* shop = GameDataManager::Instance().GetGameData().shopInfo();
    if (shop == nullptr || shop->ADKey() == -1) {
        return false;
    }
    // The key is the distance below the highest worker, with -1 for no offer. At a top of 10 and a
    // key of 4 only worker 6 can be had for a video, and the lowest worker never.
    return iId == Player().MaxItemId() - shop->ADKey() && iId >= ConstValue::GetMinItem() + 1;
}

// Climbs slowly while few workers are known, then stays seven below the top. With a lowest id of
// 1, tops of 6, 7, 9, 11 and 12 give 1, 2, 3, 4 and 5, and a top of 13 gives 6, where the fixed
// distance takes over without a jump.
int MergeController::GetFinalIdTestMinNo(int iTop, int iLow) {
    const int n = iTop - iLow;
    if (n <= 5) {
        return iLow;
    }
    if (n == 6) {
        return iLow + 1;
    }
    if (n <= 8) {
        return iLow + 2;
    }
    if (n <= 10) {
        return iLow + 3;
    }
    if (n == 11) {
        return iLow + 4;
    }
    return iTop - 7;
}

int MergeController::GetFinalIdTestMinPrice(int iTop, int iLow) {
    auto topRow = Row(iTop);
    // The search covers a up to but not including b. At a top of 20 with a MaxDiff of 8 it
    // compares 12 to 15. When the range is empty, a itself is the answer.
    const int a = std::max(iTop - (topRow != nullptr ? topRow->MaxDiff : 0), iLow);
    const int b = std::max(iTop - 4, iLow);
    int best = a;
    std::string bestCost = GetGoldCost(a);
    for (int id = a; id < b; ++id) {
        std::string cost = GetGoldCost(id);
        // Equality counts too, so among equally cheap workers the highest id wins.
        if (NumberUtil::CompareTwoStringNum(bestCost, cost) >= 0) {
            best = id;
            bestCost = std::move(cost);
        }
    }
    return best;
}

int MergeController::getNormalBuyItemID() {
    const int top = Player().MaxItemId();
    const int low = ConstValue::GetMinItem();
    bool ladder = false;
    // A missing entry, a missing config or one that is not an object all leave the flag false,
    // which picks the cheapest worker.
    if (auto entry = ServerUtil::GetRemoteConfigByCfgId(ERemoteCfg::QuickBuyItemType)) {
        auto config = entry->find("config");
        if (config != entry->end() && config->is_object()) {
            auto type = config->find("quick_buy_type");
            // Only the number 2 picks the ladder; a text "2" or any other value keeps the
            // cheapest token.
            ladder =
                type != config->end() && type->is_number_integer() && type->get<long long>() == 2;
        }
    }
    return ladder ? GetFinalIdTestMinNo(top, low) : GetFinalIdTestMinPrice(top, low);
}

std::string MergeController::GetShortcutGoldCost() {
    return GetGoldCost(getNormalBuyItemID());
}

void MergeController::GoldBuyItem(int iId) {
    if (!HasGoldPrice(iId)) {
        // A price that is not a number would read as free: the purchase is refused.
        GameLog::Error("MergeController",
                       "GoldBuyItem():worker " + std::to_string(iId) + " has no gold price");
        Sound("Audio/touch");
        return;
    }
    const std::vector<int> spaces = GetEmptySpace();
    const std::string cost = GetGoldCost(iId);
    if (spaces.empty()) {
        UIHelp::ShowTip(PopTipsType::NotEnoughSpaces, std::nullopt, -30.0f);
        Sound("Audio/touch");
    } else {
        const int index = spaces.front();
        // Nothing is placed and no price rises unless the payment succeeds. A failed one gives the
        // touch sound, and players whose best worker has reached the golden box level also get the
        // golden box ad point.
        UIHelp::CostCoin(cost, [iId, index](bool iPaid) {
            if (!iPaid) {
                auto top = Row(Player().MaxItemId());
                if (top != nullptr && top->Level >= ConstValue::GOLD_BOX_MIN_LEVEL) {
                    AdPointsController::Instance().TriggerAdPoint(EAdPointType::GoldenBox);
                }
                Sound("Audio/touch");
                return;
            }
            PlaceOpen(iId, index);
            // Raised only after the sale, so this token costs the price shown and the next one
            // costs more.
            UpdateGoldBuyItemCount(iId);
            Sound("Audio/purchase");
        });
    }
    CheckLevelUp();
}

void MergeController::GemBuyItem(const std::string& iType, int iId) {
    const std::vector<int> spaces = GetEmptySpace();
    // Gem prices come straight from the worker's row: the gold discounts do not apply and buying
    // does not raise them.
    const int gems = GetGemCost(iId);
    if (spaces.empty()) {
        UIHelp::ShowTip(PopTipsType::NotEnoughSpaces, std::nullopt, -30.0f);
        Sound("Audio/touch");
        return;
    }
    const int index = spaces.front();
    UIHelp::CostGem(iType, gems, [iId, index](bool iPaid) {
        if (!iPaid) {
            Sound("Audio/touch");
            return;
        }
        PlaceOpen(iId, index);
        Sound("Audio/purchase");
    });
}

void MergeController::ADBuyItem(const std::string& iType, int iId) {
    if (GetEmptySpace().empty()) {
        Sound("Audio/touch");
        UIHelp::ShowTip(PopTipsType::NotEnoughSpaces, std::nullopt, -30.0f);
        return;
    }
    Sound("Audio/purchase");
    UIHelp::WatchVideoAD(iType, [iId](bool iWatched) {
        if (!iWatched) {
            return;
        }
        // The offer is used up only by a watched video; one that is broken off leaves it in place.
        ClearShopAD();
        // The board is asked again because slots may have filled while the video ran. A token
        // without a slot then goes to the queue as a Normal box and is not lost.
        const std::vector<int> spaces = GetEmptySpace();
        if (spaces.empty()) {
            GiveBoxItem(iId, BOXType::Normal);
        } else {
            PlaceOpen(iId, spaces.front());
        }
    });
}

void MergeController::UpdateGoldBuyItemCount(int iId) {
    ShopInfo* shop = GameDataManager::Instance().GetGameData().shopInfo();
    ShopUnitInfo* unit = shop != nullptr ? shop->GetShopUnitInfoById(iId) : nullptr;
    if (unit == nullptr) {
        return;
    }
    auto row = Row(iId);
    const int rate = row != nullptr ? row->Rate : 0;
    unit->Count += 1;
    // The rate is a percentage of the old price: 200 at a rate of 115 becomes 230. The count goes
    // up even when the price cannot be raised.
    if (rate > 0 && NumberUtil::IsDecimal(unit->Price)) {
        // price x rate / 100 in whole gold, to the digit.
        const std::string grown = NumberUtil::DecimalMul(unit->Price, std::to_string(rate));
        unit->Price = NumberUtil::CvtDecimal(NumberUtil::DecimalMul(grown, "0.01"));
    } else {
        Instance().E(
            "UpdateGoldBuyItemCount(): worker {0} has rate {1} or price {2}; the price "
            "stays",
            iId, rate, unit->Price);
    }
    Raise(ListenerType::OnUpdateGoldBuyItemCount);
}

void MergeController::SetShopAD(int iLow) {
    const int top = Player().MaxItemId();
    auto row = Row(top);
    // No video offers are made before the best worker reaches level 6.
    if (row == nullptr || row->Level < 6) {
        return;
    }
    ShopInfo* shop = GameDataManager::Instance().GetGameData().shopInfo();
    if (shop == nullptr) {
        return;
    }
    // The argument works as a switch: its value is not used, and the key becomes 4 for anything
    // but 0.
    if (iLow != 0) {
        shop->ADKey(4);
        return;
    }
    // A standing offer is kept, so repeated calls cannot draw a better one.
    if (shop->ADKey() != -1) {
        return;
    }
    const int low = ConstValue::GetMinItem();
    const int r = Draw();
    // Draws 0 to 9 offer the worker four below the top and 90 to 99 the one five below; the other
    // 80 of 100 leave no offer. The inner tests use the lower limit of CanADBuyItem, so no key is
    // set for a worker it would refuse.
    if (r <= 9) {
        if (top - 4 >= low + 1) {
            shop->ADKey(4);
        }
    } else if (r >= 90) {
        if (top - 5 >= low + 1) {
            shop->ADKey(5);
        }
    }
}

// The -1 makes CanADBuyItem refuse and lets SetShopAD draw again.
void MergeController::ClearShopAD() {
    if (ShopInfo* shop = GameDataManager::Instance().GetGameData().shopInfo()) {
        shop->ADKey(-1);
    }
}

}  // namespace hx
