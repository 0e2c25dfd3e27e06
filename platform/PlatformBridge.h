// The game side of the platform SDK: calls go out to the host as named methods with text and
// hash-map arguments, and every result comes back as one text to CCCallback, which is split into
// key-value pairs and handed to the registered callbacks. The component exists once and pumps the
// host's due results every frame.
//
// Result texts are pairs "key==value" joined by "&&"; inside keys and values '%', '&' and '='
// are percent-encoded ("%25", "%26", "%3D"), so a message holding "&&" or "==" arrives whole.
// Logs name the class, the code and the keys, never the values (logins, ids, payments).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/SceneSingleton.h"
#include "platform/IPlatformCallback.h"
#include "platform/PlatformHost.h"

namespace hx {

// An argument of a host call: none (null), a text or a text-to-text map in its order.
using BridgeMap = std::vector<std::pair<std::string, std::string>>;
using BridgeArg = std::variant<std::monostate, std::string, BridgeMap>;

class PlatformBridge : public SceneSingleton<PlatformBridge>, public PlatformHostSink {
  public:
    static constexpr const char* kObjectName = "PlatformBridge";
    static constexpr const char* kCurrentActivity = "currentActivity";

    // The host the bridge talks to (the desktop host made at boot); nullptr: no host, every call
    // answers "" and no result ever arrives. The caller keeps ownership; a host replaced or
    // cleared here is disconnected first.
    static void SetHost(PlatformHost* iHost);
    static PlatformHost* Host() { return host_; }

    std::string mActivity;
    std::string proxy;
    std::vector<IPlatformCallback*> mCallbacks;

    void Init() override;

    // Runs methodName on the host class (or the current activity) with the arguments converted
    // by toAndroidObject; the host's text result, "" without a host or for a method that
    // returns nothing.
    std::string invoke(const std::string& iClassName, const std::string& iMethodName,
                       const std::vector<BridgeArg>& iArgs);
    static HostObject toAndroidObject(const BridgeArg& iObj);

    void addCallback(IPlatformCallback* iCallback);
    void removeCallback(IPlatformCallback* iCallback);
    void setCallback(IPlatformCallback* iCallback);

    // Pairs as "{0}=={1}" joined by "&&", with '%', '&' and '=' of keys and values encoded.
    static std::string dictionaryToString(const BridgeMap& iMaps);
    // The reverse: parts split at "&&", each at its first "=="; keys and values decoded; a part
    // without "==" and a repeated key are ignored.
    static std::map<std::string, std::string> stringToDictionary(const std::string& iMessage);
    // A JSON object of texts; anything else gives an empty map.
    static std::map<std::string, std::string> stringToDic(const std::string& iMessage);

    // The host's entry point for every result.
    void CCCallback(const std::string& iMessage) override;
    // The host's rewarded-ad status, handed to ADListener.
    void AdStatus(const std::string& iStatus) override;

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    // Connects this bridge to the current host when it is not yet.
    void Connect();

    static inline PlatformHost* host_ = nullptr;
    static inline PlatformHost* connectedHost_ = nullptr;
    static inline PlatformBridge* connectedBridge_ = nullptr;
};

}  // namespace hx
