// What the game's SDK bridge needs of the platform host: calling a named method of a host class
// (or of the current activity) with host values, and the host handing its results back. On the
// phone the host is the platform's executor; on the desktop it is the in-process DesktopSdkHost.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace hx {

// A value handed to the host: a host string or a host hash map (pairs in order).
struct HostObject {
    bool isMap = false;
    std::string text;
    std::vector<std::pair<std::string, std::string>> map;
};

// Where the host delivers its results, on the main thread.
class PlatformHostSink {
  public:
    virtual ~PlatformHostSink() = default;
    // One result text (pairs "class", "code", "massage").
    virtual void CCCallback(const std::string& iMessage) = 0;
    // One rewarded-ad status text ("close", "skip", ...).
    virtual void AdStatus(const std::string& iStatus) = 0;
};

class PlatformHost {
  public:
    virtual ~PlatformHost() = default;
    // The host's class that holds the current activity, and the name of that activity object.
    virtual std::string PlayerClass() const = 0;
    virtual std::string CurrentActivity() const = 0;
    // Connects the host to the game's bridge (the host's init); results go to the sink from
    // then on, never from inside a call.
    virtual void Connect(PlatformHostSink* iSink) = 0;
    // Runs a named method of a host class, or of the current activity when iClassName is
    // "currentActivity"; the host's text result ("" when the method returns nothing).
    virtual std::string Invoke(const std::string& iClassName, const std::string& iMethodName,
                               const std::vector<HostObject>& iArgs) = 0;
    // Delivers the results that are due by now (seconds of unscaled game time).
    virtual void Pump(double iNow) = 0;
};

}  // namespace hx
