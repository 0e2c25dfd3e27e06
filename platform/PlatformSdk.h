// The platform SDK on top of the bridge: its one listener (the publisher layer) gets the code and
// message of every result sent by the host's executor class; other results are dropped.
#pragma once

#include <map>
#include <string>

#include "platform/IPlatformCallback.h"

namespace hx {

class PlatformBridge;

class PlatformSdk : public IPlatformCallback {
  public:
    // The host executor's class name; a setting that must match the host.
    static inline std::string PLATFORM_CLASSNAME = "org.qvsdk.platform.PlatformExecutor";

    static PlatformSdk& getInstance();

    PlatformBridge* proxy = nullptr;
    PlatformSdkListener* mListener = nullptr;

    void setListener(PlatformSdkListener* iListener) { mListener = iListener; }
    // Takes the bridge and registers with it; no host call.
    void init();
    std::string getPlatformId();
    std::string getPlatformName();
    std::string getPlatformVersion();

    // Results of PLATFORM_CLASSNAME with a decimal code go to the listener; a text without
    // "class", of another class or with a code that is not a number is dropped with one line.
    void onCallback(const std::map<std::string, std::string>& iDict) override;
};

}  // namespace hx
