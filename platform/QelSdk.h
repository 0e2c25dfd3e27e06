// The publisher SDK's analytics call: builds the event and keeps the names logged so far; the
// transport is the platform host's.
#pragma once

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
};

}  // namespace hx
