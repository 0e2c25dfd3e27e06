// What the friend-visit panel asks of the visited island: loading it, the way home, and the
// watering of its farm and the steals of its fields and fish points.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/SocialServerData.h"

namespace hx {

class FriendIsland {
  public:
    // Starts loading the friend's island; false (nothing started) for an unknown friend.
    static bool Load(const std::string& iPlatformUid, std::function<void()> iDone);
    // A load started from the friend list is still on its way.
    static bool IsLoading();
    static void SetLoading(bool iLoading);
    // Loads the player's own island again.
    static void GoHome();
    // Waters every field of the loaded friend farm: CanOperate, or the status it was refused
    // with; nothing without a loaded friend farm.
    static std::optional<SnsOptStatus> Water();
    // Steals from every field of the friend's farm, then every fish point of its fishery; iDone
    // gets the sum of the gold the steals took once every one is answered ("0" for nothing or
    // material). False, with nothing stolen, without a loaded friend island.
    static bool Steal(std::function<void(const std::string& iGold)> iDone);
};

}  // namespace hx
