// Boost rules. For now the wake-up of resting workers, which the player record calls when
// spirit is full again (workers read the rest state from the player record, so waking them is
// announcing the changed rest state), and the shard level-up of a special guest.
#pragma once

namespace hx {

// The kinds of special-guest buff.
enum class GuestBuffType : int {
    None = 0,
    BrickEarning = 1,
    DiscountRatio = 2,
    OfflineReward = 3,
    OfflineMinutes = 4,
    AutoDropLevel = 5
};

class BuffController {
  public:
    // The special guests' buff of the kind: no guest buff is in force in this game, so every
    // kind answers -1 and callers apply a buff only when it is positive.
    static float getSpecialGuestBuff(GuestBuffType) { return -1.0f; }
    // A card id drawn by the card table's PropWeight (0 without rows).
    static int GetRandomCardId();
    // Ids 1..9: a Normal box on the merge board with the token that many below the highest
    // (at least the lowest id); other ids: the special guest's card.
    static void SendCard(int iId);
    // Wakes every resting worker.
    static void AwakeAllWorkers();
    // The workers' speed-up boost: starting it raises "OnManSpeedUp" with the speed-up rate and
    // the critical multiplier, ending it with rate 1. Least form: no timer of its own yet.
    static void StartSpeedUp();
    static void EndSpeedUp();
    static bool GetCurrentIsSpeedUp() { return s_speedUp; }
    // The supervisor boost (workers spend no spirit while it runs without a speed-up).
    static void SetSupervisorTime(bool iActive) { s_supervisor = iActive; }
    static bool GetIsInSupervisorTime() { return s_supervisor; }
    // Spends the shards of the guest's next level (the level row of the guest's produce type):
    // a locked guest is unlocked at level 1, star 1 ("OnGetNewSpecialGuest"), an owned one goes
    // one level up with the row's star; then "OnLevelUpNewSpecialGuest". False, nothing changed,
    // at the highest level, without the shards, or for an unknown guest.
    static bool UseShard(int iGuestId);

  private:
    static inline bool s_speedUp = false;
    static inline bool s_supervisor = false;
};

}  // namespace hx
