// The desktop stand-in for the phone's platform SDK host, made in process at boot: a sandbox
// where nothing is charged and no ad is shown. It answers each call of the game's SDK bridge the
// way the phone host does, with result texts to the bridge's CCCallback and rewarded-ad status
// texts to ADListener, on later frames after a delay.
//
// What each kind of call answers (success, fail, cancel, notReady or skip) and after how long
// is scripted by a JSON file: the one named by HALVORNIX_SDK_HOST, else
// <data-dir>/sdk-host.json. Without a script every call succeeds after 0.1 s. Script form:
//
//   {"delay": 0.1,
//    "answers": {"pay": "cancel", "rewardAd": ["skip", {"result": "success", "delay": 2}]},
//    "identity": {"username": "Ann", "gid": "local-1", "headimgurl": "", "platform_name": "fb"},
//    "cloudSave": "<a cloud save text answered by the game service>"}
//
// A list is used in order and its last answer repeats. Kinds: init, login, logout, appleLogin,
// pay, rewardLoad, rewardAd, rewardReady, interstitialLoad, interstitial, interstitialReady,
// banner, share, gameService, friendList (the friend list, asked of the game server's
// "platform/friendList" for the logged-in player). The store keeps its orders in
// <data-dir>/sdk-host.sqlite3 (pending, paid, consumed); paid orders the game never consumed are
// delivered again after the next init.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/NativeSupport.h"
#include "platform/OrderLedger.h"
#include "platform/PlatformHost.h"
#include "platform/SdkHostScript.h"

namespace hx {

class DesktopSdkHost : public PlatformHost {
  public:
    using Result = SdkHostScript::Result;
    using Answer = SdkHostScript::Answer;

    static constexpr const char* kScriptEnv = "HALVORNIX_SDK_HOST";
    static constexpr const char* kScriptFile = "sdk-host.json";
    static constexpr const char* kLedgerFile = "sdk-host.sqlite3";
    // What the activity answers for "getAppId": the push-token placeholder.
    static constexpr const char* kAppId = NativeSupport::kTokenPlaceholder;
    static constexpr double kDefaultDelay = SdkHostScript::kDefaultDelay;

    // The script in force: $HALVORNIX_SDK_HOST when set, else <data-dir>/sdk-host.json.
    static std::filesystem::path ScriptPath(const std::filesystem::path& iDataDir);

    // Reads the script (a missing one: defaults) and opens the ledger in the data folder.
    explicit DesktopSdkHost(const std::filesystem::path& iDataDir);

    // Replaces the script; an unreadable text or unknown answers: one line, defaults.
    bool LoadScriptText(const std::string& iText);
    bool LoadScript(const std::filesystem::path& iPath);

    std::string PlayerClass() const override { return "org.qvsdk.platform.PlayerActivity"; }
    std::string CurrentActivity() const override { return "currentActivity"; }
    void Connect(PlatformHostSink* iSink) override;
    std::string Invoke(const std::string& iClassName, const std::string& iMethodName,
                       const std::vector<HostObject>& iArgs) override;
    void Pump(double iNow) override;

    OrderLedger& Ledger() { return ledger_; }
    const std::string& Uuid() const { return uuid_; }
    bool LoggedIn() const { return loggedIn_; }
    // The methods called so far, oldest first (bounded), as "class.method".
    const std::deque<std::string>& Calls() const { return calls_; }
    // Results waiting for their frame.
    std::size_t Waiting() const { return queue_.size(); }

  private:
    struct Queued {
        double due = 0.0;
        std::uint64_t seq = 0;
        std::uint64_t pump = 0;
        bool ad = false;
        std::string text;
    };

    Answer Next(const std::string& iKind);
    void Send(double iDelay, int iCode, const std::string& iMessage);
    void SendAd(double iDelay, const std::string& iStatus);
    std::string IdentityJson() const;
    void Pay(const std::string& iOrderId, const std::string& iProductId);
    void CallFunction(const std::string& iName, const std::vector<HostObject>& iArgs);
    void Activity(const std::string& iMethod);
    void Init();
    void FriendList();
    // Answers the store's open orders (PAYRESULT_OPEN_ORDERS).
    void OpenOrders();

    OrderLedger ledger_;
    PlatformHostSink* sink_ = nullptr;
    double delay_ = kDefaultDelay;
    std::map<std::string, std::deque<Answer>> answers_;
    std::map<std::string, std::string> identity_;
    std::map<std::string, std::string> scriptIdentity_;
    std::string cloudSave_;
    bool hasCloudSave_ = false;
    std::vector<Queued> queue_;
    std::deque<std::string> calls_;
    std::uint64_t seq_ = 0;
    std::uint64_t pumps_ = 0;
    double now_ = 0.0;
    bool loggedIn_ = false;
    std::string uuid_;
    // Expires with the host: a server reply arriving later is dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace hx
