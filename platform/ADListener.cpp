/*
 * Turns the status texts of a rewarded ad into one yes or no for the waiting listener, remembering
 * a reward until an ending text arrives.
 */
#include "platform/ADListener.h"

#include "core/GameLog.h"
#include "core/UIHelp.h"

namespace hx {

void ADListener::adCallback(const std::string& iLog) {
    if (iLog == "reward") {
        rewarded_ = true;
    }
    const bool ends =
        iLog == "close" || iLog == "skip" || iLog == "loadError" || iLog == "showError";
    const bool success = iLog == "close" && rewarded_;
    GameLog::Info("ADListener",
                  "adCallback(): " + iLog + (ends ? success ? " -> true" : " -> false" : ""));
    if (!ends) {
        return;
    }
    rewarded_ = false;
    // The slot is emptied before the call, so a new listener set from inside this one is not
    // wiped.
    UIHelp::BoolListener listener = std::move(UIHelp::adlistener);
    UIHelp::adlistener = nullptr;
    if (listener) {
        listener(success);
    }
}

}  // namespace hx
