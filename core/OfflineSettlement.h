// The offline settlement run after a house load and on return from the background: the time
// since the last offline stamp is measured, the chest wait and the explore-ticket recovery run
// for it, and the stamp is set to now. The stamp of 0 (a new save) only stamps.
#pragma once

namespace hx {

class OfflineSettlement {
  public:
    // Seconds settled by the last call (0 when it only stamped or the stamp lay ahead).
    static long long LastOfflineSeconds();
    static void CalculateOffline();
    // The event scene's form: measures and stamps, with the same-day work left to the event.
    static void CalculateOfflineGoldReward();
};

}  // namespace hx
