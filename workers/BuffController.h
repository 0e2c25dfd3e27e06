// Boost rules. For now the wake-up of resting workers, which the player record calls when
// spirit is full again (workers read the rest state from the player record, so waking them is
// announcing the changed rest state), and the shard level-up of a special guest.
#pragma once

namespace hx {

class BuffController {
  public:
    // Wakes every resting worker.
    static void AwakeAllWorkers();
    // Spends the shards of the guest's next level (the level row of the guest's produce type):
    // a locked guest is unlocked at level 1, star 1 ("OnGetNewSpecialGuest"), an owned one goes
    // one level up with the row's star; then "OnLevelUpNewSpecialGuest". False, nothing changed,
    // at the highest level, without the shards, or for an unknown guest.
    static bool UseShard(int iGuestId);
};

}  // namespace hx
