// The ad rules of the player record. For now: counting a rewarded ad that was shown.
#pragma once

namespace hx {

class AdManager {
  public:
    // After a completed rewarded video: the ad-free play time starts again, the total and the
    // day's counts grow, and the count milestones are logged.
    static void rewardAdShowed();
};

}  // namespace hx
