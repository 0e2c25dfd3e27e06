// The publisher SDK bridge: the analytics call (builds the event and keeps the names logged so
// far; the transport is the platform host's), the rewarded ad and the payment. This desktop has
// neither an ad network nor a store yet: a rewarded ad and a payment answer their error
// callbacks on the next frame, as the SDK does when no ad fills or the store refuses.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hx {

struct QelSdkEvent {
    std::string type;
    std::string price;
    std::string timeLength;
    std::string curStage;
    std::string version;
};

class QelSdk {
  public:
    static void logEvent(const std::string& iEventName);
    static void logEvent(const std::string& iEventName, const QelSdkEvent& iPayload);
    // Events logged in this run, oldest first (name and payload).
    static const std::vector<std::pair<std::string, QelSdkEvent>>& LoggedEvents();
    // The publisher's social login; the desktop has no social network to log in to, so it
    // logs that and does nothing.
    static void login();
    static void Reset();

    using Callback = std::function<void()>;
    using TextCallback = std::function<void(const std::string&)>;
    // Keeps both callbacks and asks for a rewarded ad; later exactly one of them runs.
    static void showReward(Callback iSuccess, Callback iError);
    // Starts the purchase of a product; later one listener gets the store's text, after the
    // event "OnPurchaseFinish" (a failure also logs "purchase_fail").
    static void pay(const std::string& iProductId, const std::string& iPrice,
                    const std::string& iProductName, TextCallback iListener,
                    TextCallback iErrListener, std::optional<std::string> iOrderId);
};

}  // namespace hx
