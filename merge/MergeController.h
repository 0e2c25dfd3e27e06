// The merge board's rules: merging and swapping tokens, sending a token to work on the island
// and calling it back, boxes and the queue of boxes waiting for room, recycling, the merge
// energy, the player's experience and level-ups, the record of the highest token, the
// tutorial's gate on moves, and buying tokens with gold, gems or a rewarded video. It keeps no
// saved state of its own: it works on the board in play (GameData::GetMergeItemsInfo) and the
// player and shop records, and tells the rest of the game what happened on the event bus.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "core/ClassExtension.h"
#include "core/EventArg.h"
#include "data/save/BOXType.h"
#include "data/save/PlatformUnitInfo.h"

namespace hx {

struct WarPlatformInfo;
enum class GuestBuffType : int;

// The moves the tutorial may allow one by one (drops on a slot are always asked as mergeDrag).
enum class PlatformItemOperation : int {
    callBack = 0,
    useDrag = 1,
    mergeDrag = 2,
    swapDrag = 3,
    recycle = 4
};

class MergeController : public ClassExtension {
  public:
    // Made on first use; it then listens to the tutorial's gate events.
    static MergeController& Instance();
    static void ResetInstance();
    // Whole numbers 0..99 for the video offer (tests inject their own).
    static void SetRandom(std::function<int()> iRandom);
    // The special guests' buff by kind (tests inject their own; the game asks BuffController).
    static void SetGuestBuff(std::function<float(GuestBuffType)> iBuff);

    // ---- the board -------------------------------------------------------------------------
    // Indexes of the empty slots (item id -1), ascending; a new list each call.
    static std::vector<int> GetEmptySpace();
    static bool HasGoldenBox();
    // The lowest slot holding the highest item id; null when no slot holds a token.
    static const PlatformUnitInfo* GetCurrentMaxItemLevelMergeInfo();
    static bool CanMergeNextItem(int iItemId);
    // The highest item id on the board (the lowest id of the chain when it is empty).
    static int GetMaxItemId();

    // The token of iSelfIndex dropped on slot iTargetIndex: merge, swap or nothing.
    static void MergeItem(int iSelfIndex, int iTargetIndex);
    // iPlaced: the token goes to work on the island, dropped at the screen point; otherwise it
    // is called back to the board.
    static void UseItem(int iIndex, bool iPlaced, const glm::vec2& iScreenPos = glm::vec2(0.0f));
    // Sells the token for a tenth of its gold price and empties the slot.
    static void RecycleItem(int iPosIndex);
    static void DestroyItem(int iPosIndex);

    // A boxed token into the first free slot, else into the queue.
    static void GiveBoxItem(int iId, BOXType iBoxType);
    // An open token into the first free slot, else a Normal box into the queue.
    static void GiveItem(int iId);
    // Queued boxes onto free slots, newest first; with the queue empty a waiting golden box.
    static void SendBoxItem();
    // One timed box drop, while the queue is shorter than the free slots.
    static void RandomBox();
    static int GetRandomId();
    static void OpenBoxItem(int iIndex);
    // At game load: every box opens (once "gamestart" is complete); every locked token opens.
    static void OpenAllBox();
    // At game load: a saved board whose slots carry another index, an unknown state, or
    // queued boxes of an unknown kind is put right (one error line); no token is dropped.
    static void RepairBoard();
    static void UnlockAllItem();
    // Places a locked token without an event; its slot, or -1 when no slot is free.
    static int GiveItemByOnlyData(int iItemId);
    static void UnlockItemData(int iIndex);

    // ---- energy, experience and level --------------------------------------------------------
    static void AddMergeExpForSpecialWorker(int iNormalWorkerID);
    static void Add2MaxMergeEnergy();
    static int GetMaxEnergy();
    static void UpdateMaxItemId(int iId, int iOrigin);
    static void CheckLevelUp();
    static void CheckShowAwakeAnimalButton();

    // ---- the tutorial's gate -----------------------------------------------------------------
    static bool CheckCanOperate(PlatformItemOperation iOperation, int iSelfIndex, int iTargetIndex);

    // ---- buying tokens -----------------------------------------------------------------------
    static bool IsGoldShop();
    // The gold price after the discounts; "0" when the stored price is not a number.
    static std::string GetGoldCost(int iId);
    // Whether the stored gold price of the token is a number; a token without one cannot be
    // bought for gold.
    static bool HasGoldPrice(int iId);
    static int GetGemCost(int iId);
    static bool CanGoldBuyItem(int iId);
    static bool CanGemBuyItem(int iId);
    static bool CanADBuyItem(int iId);
    // The token the quick-buy button offers.
    static int getNormalBuyItemID();
    static std::string GetShortcutGoldCost();
    static void GoldBuyItem(int iId);
    static void GemBuyItem(const std::string& iType, int iId);
    static void ADBuyItem(const std::string& iType, int iId);
    static void UpdateGoldBuyItemCount(int iId);
    // The video offer: after a new record (iLow non-zero) always 4 below the top, else now and
    // then 4 or 5 below it while none is set.
    static void SetShopAD(int iLow);
    static void ClearShopAD();

    // The gate's allowed moves and whether it is closed (the tutorial sets both).
    std::vector<std::pair<PlatformItemOperation, std::vector<int>>> legalOperation;
    bool NeedJudgeOpreation = false;
    // The remote shop type, asked while it is 0.
    int shopItemType = 0;

  private:
    MergeController();
    void OnSetPlatformItemOperation(const EventArgs& iParam);
    void OnCleanPlatformItemOperation();
    static WarPlatformInfo* Board(const char* iWho);
    static PlatformUnitInfo* Slot(WarPlatformInfo& iBoard, int iIndex);
    static int FirstEmpty(const WarPlatformInfo& iBoard);
    static void PlaceOpen(int iId, int iIndex);
    static float GuestBuff(GuestBuffType iType);
    static int GetFinalIdTestMinNo(int iTop, int iLow);
    static int GetFinalIdTestMinPrice(int iTop, int iLow);
    static std::unique_ptr<MergeController> instance_;
};

}  // namespace hx
