#include "platform/QelSdk.h"

#include <utility>

#include "core/EventListenerManager.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/WaitTimeManager.h"

namespace hx {

namespace {
std::vector<std::pair<std::string, QelSdkEvent>>& Events() {
    static std::vector<std::pair<std::string, QelSdkEvent>> events;
    return events;
}
}  // namespace

void QelSdk::logEvent(const std::string& iEventName) {
    logEvent(iEventName, QelSdkEvent{});
}

void QelSdk::logEvent(const std::string& iEventName, const QelSdkEvent& iPayload) {
    // Bounded: the analytics queue of a long run must not grow without end.
    constexpr std::size_t kMaxKept = 1000;
    auto& events = Events();
    if (events.size() >= kMaxKept) {
        events.erase(events.begin());
    }
    events.emplace_back(iEventName, iPayload);
}

const std::vector<std::pair<std::string, QelSdkEvent>>& QelSdk::LoggedEvents() {
    return Events();
}

void QelSdk::login() {
    GameLog::Info("QelSdk", "login(): no social network login on this platform");
}

void QelSdk::Reset() {
    Events().clear();
}

void QelSdk::showReward(Callback iSuccess, Callback iError) {
    (void)iSuccess;  // no ad network on this desktop: no ad fills
    GameLog::Info("QelSdk", "showReward(): no rewarded ad on this desktop");
    WaitTimeManager::WaitTime(0.0f, [error = std::move(iError)] {
        if (error) {
            error();
        }
    });
}

void QelSdk::pay(const std::string& iProductId, const std::string& iPrice,
                 const std::string& iProductName, TextCallback iListener, TextCallback iErrListener,
                 std::optional<std::string> iOrderId) {
    (void)iListener;
    (void)iOrderId;
    GameLog::Info("QelSdk", "pay(): no store on this desktop for " + iProductId + " (" +
                                iProductName + ", " + iPrice + ")");
    WaitTimeManager::WaitTime(0.0f, [error = std::move(iErrListener)] {
        logEvent("purchase_fail");
        EventListenerManager::Instance().Trigger(ListenerType::OnPurchaseFinish);
        if (error) {
            error("no store on this desktop");
        }
    });
}

}  // namespace hx
