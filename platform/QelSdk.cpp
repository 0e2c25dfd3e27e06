#include "platform/QelSdk.h"

#include <utility>

#include "core/GameLog.h"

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

}  // namespace hx
