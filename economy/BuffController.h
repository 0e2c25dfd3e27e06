// The two timed boosts and the special guests' card progression. The speed-up runs until a
// saved end time (PlayerDataInfo.SpeedUpTime); the supervisor boost for a count of game-clock
// seconds (SupervisorBuffTime). Waking all workers refills the spirit. Guests are collected as
// cards: the first copy unlocks a guest, later copies and bought shards add shards, which are
// spent to unlock or level it. Everything lives in the saved records; the clock and the random
// source are the earnings' (EarningController).
#pragma once

#include <memory>
#include <string>

#include "core/ClassExtension.h"

namespace hx {

class EntityData_SpecialGuestLvlUpCfg;

enum class GuestBuffType : int {
    None = 0,
    BrickEarning = 1,
    DiscountRatio = 2,
    OfflineReward = 3,
    OfflineMinutes = 4,
    AutoDropLevel = 5
};

class BuffController : public ClassExtension {
  public:
    // Every operation is static (the controller keeps no state); Instance serves callers that
    // reach it as an object.
    static BuffController& Instance();

    // Starts or extends the speed-up by the seconds (from now when it has ended); counts it.
    static void AddSpeedUp(int iSeconds);
    static bool GetCurrentIsSpeedUp();
    // Plays the supervisor sound, wakes the workers and sets 300 s of supervisor boost.
    static void SupervisorWorkers();
    static bool GetIsInSupervisorTime();
    // Refills the spirit and wakes every resting worker of the board.
    static void AwakeAllWorkers();
    // No guest buff is in force: -1 for every type.
    static float getSpecialGuestBuff(GuestBuffType) { return -1.0f; }

    // Draws a card id by the card table's weights (the first draw ever is guest 6002); -1 for
    // an empty table or a total weight of 0 (error line).
    static int GetRandomCardId();
    // A card id 1..9 is a worker box (the highest item reached minus the id); any other id a
    // guest card.
    static void SendCard(int iCardId);
    static void GiveSpecialGuest(int iGuestId);
    static void UnlockSpecialGuest(int iGuestId);
    static void GiveSpecialGuestPiece(int iGuestId, int iCount);
    static void UpdateSpecialGuestShardInfo(int iGuestId);
    static int GetLevelUpCostShard(int iGuestId);
    static bool IsEnoughShard(int iGuestId);
    static bool UseShard(int iGuestId);
    static void LevelUpSpecialGuest(int iGuestId);
    static int GetSpecialGuestMaxLevel(int iGuestId);
    static bool isMaxLevel(int iGuestId);
    static int GetNextLevelUpCost(int iGuestId);
    static int GetSpecialGuestMaxStar(int iGuestId);
    static std::shared_ptr<EntityData_SpecialGuestLvlUpCfg> GetSpecialGuestStarUpData(int iGuestId,
                                                                                      int iStar);
    static std::string GetSpecialGustStarUpDataTxtRate(int iGuestId, int iStar);
    static std::string GetSpecialGuestStarUpDataTxtInfo(int iGuestId, int iStar);
};

}  // namespace hx
