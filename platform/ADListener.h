// Receives the rewarded ad's status texts from the platform and answers the pending rewarded
// video listener (UIHelp::adlistener). The ad pays only when it was watched to its reward: the
// listener hears true on "close" after a "reward" of the same ad, false on "close" without one
// and on "skip", "loadError" and "showError"; then it is cleared. Other statuses ("loadSuccess",
// "showSuccess", "click", "complete", unknown texts) are only logged.
#pragma once

#include <string>

namespace hx {

class ADListener {
  public:
    static void adCallback(const std::string& iLog);
    // Forgets a "reward" heard for an ad that never closed (a new video starts clean).
    static void Reset() { rewarded_ = false; }

  private:
    static inline bool rewarded_ = false;
};

}  // namespace hx
