/*
 * Plays the platform SDK on a desktop: it takes the game's host calls, picks a scripted result for
 * each and answers later through callbacks. Invoke routes a call to its handler, the handler asks
 * Next for a result and queues replies with Send or SendAd, and Pump hands the due ones to the
 * connected sink. Purchases go through an order ledger on disk, so an order that was paid but not
 * consumed is handed over again on a later connect. Nothing is delivered without a sink, and time
 * moves only when Pump is called.
 */
#include "platform/DesktopSdkHost.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "core/GameLog.h"
#include "core/SaveNotice.h"
#include "engine/json/Document.h"
#include "engine/json/JsonText.h"
#include "engine/storage/DatabaseFile.h"
#include "net/ServerUtil.h"
#include "platform/PlatformBridge.h"
#include "platform/PlatformSdk.h"
#include "platform/PlatformWrappers.h"
#include "platform/QelSdk.h"
#include "platform/SdkHostScript.h"

namespace hx {

namespace {

constexpr const char* kTag = "DesktopSdkHost";
constexpr std::size_t kMaxCalls = 500;
// 1 << 20 is 1048576 bytes, or one MiB.
constexpr std::size_t kMaxScriptBytes = 1 << 20;

// Gives two hex digits per byte, so 8 bytes make 16 characters. The high half comes first: 0xa7 is
// written as "a7".
std::string RandomHex(int iBytes) {
    std::random_device device;
    std::ostringstream out;
    static constexpr char kHex[] = "0123456789abcdef";
    for (int i = 0; i < iBytes; ++i) {
        const unsigned value = device() & 0xffu;
        out << kHex[value >> 4] << kHex[value & 0xfu];
    }
    return out.str();
}

// A missing argument and a map both read as empty text, so the handlers need not check the
// argument count themselves.
std::string Arg(const std::vector<HostObject>& iArgs, std::size_t i) {
    return i < iArgs.size() && !iArgs[i].isMap ? iArgs[i].text : "";
}

}  // namespace

// The environment variable wins over the file in the data directory; one that is set but empty
// counts as unset.
std::filesystem::path DesktopSdkHost::ScriptPath(const std::filesystem::path& iDataDir) {
    if (const char* env = std::getenv(kScriptEnv); env != nullptr && *env != '\0') {
        return env;
    }
    return iDataDir / kScriptFile;
}

// The order matters: the script is loaded first, then the ledger is opened, because the stored
// player id is read from it, and the script's identity is laid over the defaults last.
DesktopSdkHost::DesktopSdkHost(const std::filesystem::path& iDataDir) {
    const std::filesystem::path script = ScriptPath(iDataDir);
    std::error_code ec;
    // The error_code form does not throw. Having no script is normal and is not logged; each call
    // then succeeds after the default delay.
    if (std::filesystem::exists(script, ec)) {
        LoadScript(script);
    }
    std::string error;
    // A damaged order book is set aside (kept, told) and a new one made, as a damaged save is.
    const std::filesystem::path ledger = iDataDir / kLedgerFile;
    // The check comes before Open, so that a damaged file is moved away first and Open starts a
    // new one. If setting it aside fails, nothing is reported as kept and Open is tried on the
    // file as it stands.
    if (const std::string why = engine::DatabaseFile::Damage(ledger); !why.empty()) {
        const std::filesystem::path kept = engine::DatabaseFile::SetAside(ledger, &error);
        if (!kept.empty()) {
            GameLog::Error(kTag, "the order ledger " + ledger.string() + " cannot be read (" + why +
                                     "); kept as " + kept.string() + ", a new one is made");
            SaveNotice::Tell("The store's order book " + ledger.string() + " could not be read (" +
                             why + "); it is kept as " + kept.string() + " and a new one is made.");
        }
    }
    // A ledger that does not open does not stop the host: the other calls still answer, and Pay
    // refuses new orders through IsOpen.
    if (!ledger_.Open(ledger, &error)) {
        GameLog::Error(kTag,
                       "the order ledger cannot be opened (" + error + "); every purchase fails");
    }
    identity_["platform_name"] = "desktop";
    identity_["username"] = "Desktop Player";
    identity_["headimgurl"] = "";
    // The id is kept in the ledger's settings, so the desktop player has the same gid on the next
    // run.
    std::optional<std::string> gid = ledger_.Setting("identity.gid");
    if (!gid) {
        gid = "local-" + RandomHex(8);
        ledger_.SetSetting("identity.gid", *gid);
    }
    identity_["gid"] = *gid;
    // LoadScript has already written these values into identity_, but the defaults above have
    // overwritten them since. scriptIdentity_ keeps a copy so that they can be put back here.
    if (!scriptIdentity_.empty()) {
        for (const auto& [key, value] : scriptIdentity_) {
            identity_[key] = value;
        }
    }
}

// A file that cannot be read or is too large leaves the current answers as they are; only text
// that was read in full reaches LoadScriptText.
bool DesktopSdkHost::LoadScript(const std::filesystem::path& iPath) {
    std::ifstream in(iPath, std::ios::binary);
    if (!in) {
        GameLog::Error(kTag, "the script " + iPath.string() + " cannot be read; defaults");
        return false;
    }
    std::string text;
    // The buffer is one byte longer than the limit. If that extra byte gets filled, the file is
    // too large, and this is known without reading the rest of it. The second resize cuts the text
    // to what was really read.
    text.resize(kMaxScriptBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) {
        GameLog::Error(kTag, "the script " + iPath.string() + " is too large; defaults");
        return false;
    }
    return LoadScriptText(text);
}

// A new script replaces the delay, the answers and the cloud save, but its identity values are
// merged: a key it does not name keeps its earlier value. Text that is not an object puts the
// first three back to their defaults and leaves the identity alone.
bool DesktopSdkHost::LoadScriptText(const std::string& iText) {
    SdkHostScript script = SdkHostScript::Parse(iText);
    if (!script.isObject) {
        answers_.clear();
        delay_ = kDefaultDelay;
        hasCloudSave_ = false;
        cloudSave_.clear();
        GameLog::Error(kTag, "the script is not a JSON object; every call succeeds");
        return false;
    }
    delay_ = script.delay;
    answers_ = std::move(script.answers);
    for (const auto& [key, value] : script.identity) {
        scriptIdentity_[key] = value;
        identity_[key] = value;
    }
    hasCloudSave_ = script.cloudSave.has_value();
    cloudSave_ = script.cloudSave.value_or("");
    // Unknown answers do not void the script. The rest of it is already in force, and the false
    // result only reports the problem.
    if (!script.problems.empty()) {
        std::string names;
        for (const std::string& name : script.problems) {
            names += (names.empty() ? "" : ", ") + name;
        }
        GameLog::Error(kTag, "the script has unknown answers (" + names + "); those calls succeed");
    }
    return script.problems.empty();
}

// Each kind of call has its own list of answers, used from front to back. The last one is not
// removed and so repeats: with Fail then Success for "rewardAd", the first ad fails and every
// later one succeeds. A kind with no answers succeeds after the common delay.
DesktopSdkHost::Answer DesktopSdkHost::Next(const std::string& iKind) {
    auto it = answers_.find(iKind);
    if (it == answers_.end() || it->second.empty()) {
        return Answer{Result::Success, delay_};
    }
    Answer answer = it->second.front();
    if (it->second.size() > 1) {
        it->second.pop_front();
    }
    return answer;
}

// Besides its due time, a reply carries the number of the next pump, so even a delay of zero is
// not answered inside the pump that queued it. The sequence number keeps replies with equal due
// times in the order they were sent.
void DesktopSdkHost::Send(double iDelay, int iCode, const std::string& iMessage) {
    const std::string text =
        PlatformBridge::dictionaryToString({{"class", PlatformSdk::PLATFORM_CLASSNAME},
                                            {"code", std::to_string(iCode)},
                                            {"massage", iMessage}});
    queue_.push_back(Queued{now_ + iDelay, ++seq_, pumps_ + 1, false, text});
}

// Ad texts share the queue and the sequence numbers with the coded replies, so the two kinds keep
// their order among each other. The flag sends them to AdStatus instead of CCCallback.
void DesktopSdkHost::SendAd(double iDelay, const std::string& iStatus) {
    queue_.push_back(Queued{now_ + iDelay, ++seq_, pumps_ + 1, true, iStatus});
}

// Only these four keys are sent, and a missing one becomes empty text; further identity keys from
// a script stay out.
std::string DesktopSdkHost::IdentityJson() const {
    engine::json::Document doc = engine::json::Document::object();
    for (const char* key : {"platform_name", "gid", "username", "headimgurl"}) {
        auto it = identity_.find(key);
        doc[key] = it != identity_.end() ? it->second : "";
    }
    return engine::json::JsonText::Write(doc);
}

// Init runs only when there was no sink before, so swapping one sink for another keeps the queue
// and does not repeat the start-up replies. A null sink disconnects and drops everything still
// queued; connecting again after that runs Init anew and uses the next "init" answer.
void DesktopSdkHost::Connect(PlatformHostSink* iSink) {
    const bool connecting = iSink != nullptr && sink_ == nullptr;
    sink_ = iSink;
    if (sink_ == nullptr) {
        queue_.clear();
        return;
    }
    if (connecting) {
        Init();
    }
}

void DesktopSdkHost::Init() {
    // A failed init ends the start-up here: no paid orders are handed over and no game service
    // reply is sent.
    const Answer init = Next("init");
    if (init.result != Result::Success) {
        Send(init.delay, UserWrapper::ACTION_RET_INIT_FAIL, "init failed (sandbox)");
        return;
    }
    // Queued before the paid orders below, which share its delay, so the game hears of the
    // finished init first.
    Send(init.delay, UserWrapper::ACTION_RET_INIT_SUCCESS, "");
    // The store hands over what was paid for but never consumed (the game stopped before).
    for (const OrderLedger::Order& order : ledger_.PaidUnconsumed()) {
        engine::json::Document doc = engine::json::Document::object();
        doc["order_id"] = order.orderId;
        doc["sku"] = order.productId;
        Send(init.delay, PaymentWrapper::PAYRESULT_SUCCESS, engine::json::JsonText::Write(doc));
    }
    // Sign-in has its own answer and delay. In both outcomes it is followed by exactly one reply
    // about the cloud save, so a game waiting for that reply gets one even without a save.
    const Answer service = Next("gameService");
    if (service.result == Result::Success) {
        Send(service.delay, GoogleServiceWrapper::GP_LOGIN_SUCCESS, "");
        if (hasCloudSave_) {
            Send(service.delay, GoogleServiceWrapper::GP_SERVICE_LOAD_DATA_SUCCESS, cloudSave_);
        } else {
            Send(service.delay, GoogleServiceWrapper::GP_SERVICE_LOAD_DATA_FAIL, "no cloud save");
        }
    } else {
        Send(service.delay, GoogleServiceWrapper::GP_LOGIN_FAIL, "sign-in failed (sandbox)");
        Send(service.delay, GoogleServiceWrapper::GP_SERVICE_LOAD_DATA_FAIL, "not signed in");
    }
}

// The scripted answer is taken before any check, so a refused order uses one up as well. A new
// order is first entered as pending, and then either marked paid or dropped again according to the
// answer.
void DesktopSdkHost::Pay(const std::string& iOrderId, const std::string& iProductId) {
    const Answer answer = Next("pay");
    if (iOrderId.empty() || iProductId.empty()) {
        Send(answer.delay, PaymentWrapper::PAYRESULT_FAIL, "the order has no id or product");
        return;
    }
    // The order id "restore" asks for the last purchase of the product. The reply carries the id
    // of the original order, and the ledger gets no new entry.
    if (iOrderId == "restore") {
        std::optional<OrderLedger::Order> bought = ledger_.LastBought(iProductId);
        if (answer.result != Result::Success || !bought) {
            Send(answer.delay, PaymentWrapper::PAYRESULT_FAIL, "nothing to restore");
            return;
        }
        engine::json::Document doc = engine::json::Document::object();
        doc["order_id"] = bought->orderId;
        doc["sku"] = bought->productId;
        Send(answer.delay, PaymentWrapper::PAYRESULT_SUCCESS, engine::json::JsonText::Write(doc));
        return;
    }
    if (!ledger_.IsOpen()) {
        Send(answer.delay, PaymentWrapper::PAYRESULT_FAIL, "the store's ledger cannot be used");
        return;
    }
    // The id is claimed before the scripted result is looked at, so an id that cannot be added
    // fails even when the script says cancel.
    if (!ledger_.AddPending(iOrderId, iProductId)) {
        Send(answer.delay, PaymentWrapper::PAYRESULT_FAIL, "the order id is taken");
        return;
    }
    switch (answer.result) {
        case Result::Success: {
            // The payment is recorded before the reply is queued. If the game stops before the
            // reply is delivered, the order is still in the ledger and Init hands it over next
            // time. If it cannot be recorded, the purchase is reported as failed and not as paid.
            if (!ledger_.MarkPaid(iOrderId)) {
                Send(answer.delay, PaymentWrapper::PAYRESULT_FAIL, "the store cannot record it");
                return;
            }
            engine::json::Document doc = engine::json::Document::object();
            doc["order_id"] = iOrderId;
            doc["sku"] = iProductId;
            Send(answer.delay, PaymentWrapper::PAYRESULT_SUCCESS,
                 engine::json::JsonText::Write(doc));
            return;
        }
        case Result::Cancel:
        case Result::Skip:
            // Taken out again, so that OpenOrders does not go on listing a cancelled order as
            // pending.
            ledger_.DropPending(iOrderId);
            Send(answer.delay, PaymentWrapper::PAYRESULT_CANCEL, "cancelled");
            return;
        case Result::Fail:
        case Result::NotReady:
            ledger_.DropPending(iOrderId);
            Send(answer.delay, PaymentWrapper::PAYRESULT_FAIL, "payment failed (sandbox)");
            return;
    }
}

// The first argument is the function name itself, so the parameters start at index 1.
void DesktopSdkHost::CallFunction(const std::string& iName, const std::vector<HostObject>& iArgs) {
    if (iName == "googleplay_pay") {
        engine::json::Document doc;
        const std::string text = Arg(iArgs, 1);
        if (!engine::json::JsonText::Parse(text, doc) || !doc.is_object()) {
            // Only the delay of the scripted answer is used; the reply is a failure whatever its
            // result says.
            Send(Next("pay").delay, PaymentWrapper::PAYRESULT_FAIL, "the order is not JSON");
            return;
        }
        // A field that is missing or not a string reads as empty, so an order_id given as a number
        // is refused by Pay as if it were absent.
        auto field = [&doc](const char* iKey) {
            auto it = doc.find(iKey);
            return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        Pay(field("order_id"), field("product_id"));
    } else if (iName == "consumeAsync") {
        // The game gets no reply either way. An order that has been consumed is no longer among
        // those Init hands over.
        if (!ledger_.Consume(Arg(iArgs, 1))) {
            GameLog::Warning(kTag, "consumeAsync: no paid order of that id");
        }
    } else if (iName == QelSdk::kOpenOrdersFunction) {
        OpenOrders();
    } else if (iName == "qeladmob_request_reward_ad") {
        // Only Success loads an ad; Fail, NotReady, Cancel and Skip all give the error code.
        const Answer answer = Next("rewardLoad");
        Send(answer.delay,
             answer.result == Result::Success ? AdWrapper::AD_REWARD_REQUEST_SUCCESS
                                              : AdWrapper::AD_REWARD_REQUEST_ERROR,
             "");
    } else if (iName == "qeladmob_request_interstitial_ad") {
        const Answer answer = Next("interstitialLoad");
        Send(answer.delay,
             answer.result == Result::Success ? AdWrapper::AD_INTERSTITIAL_REQUEST_SUCCESS
                                              : AdWrapper::AD_INTERSTITIAL_REQUEST_FAIL,
             "");
    } else if (iName == "facebook_share") {
        const Answer answer = Next("share");
        // Starts from success: Fail and NotReady turn it into a failure, and what remains, Cancel
        // and Skip, into a cancel.
        int code = FacebookWrapper::FB_SHARE_SUCCESS;
        if (answer.result == Result::Fail || answer.result == Result::NotReady) {
            code = FacebookWrapper::FB_SHARE_FAILED;
        } else if (answer.result != Result::Success) {
            code = FacebookWrapper::FB_SHARE_CANCEL;
        }
        Send(answer.delay, code, "");
    } else if (iName == QelSdk::kFriendListFunction) {
        FriendList();
    } else {
        GameLog::Info(kTag, "callFunction: " + iName + " does nothing here");
    }
}

// Every order the ledger holds open (pending or paid): what the store would still hand over or
// answer. Without a usable ledger the store knows nothing and says nothing.
void DesktopSdkHost::OpenOrders() {
    if (!ledger_.IsOpen()) {
        GameLog::Warning(kTag, "queryPurchasesAsync: the store's ledger cannot be used");
        return;
    }
    // With no open orders the reply is still sent, holding an empty list, so it can be told apart
    // from the silence of an unusable ledger.
    engine::json::Document list = engine::json::Document::array();
    for (const OrderLedger::Order& order : ledger_.Open()) {
        engine::json::Document item = engine::json::Document::object();
        item["order_id"] = order.orderId;
        item["sku"] = order.productId;
        item["state"] = order.state == OrderLedger::State::Paid ? "paid" : "pending";
        list.push_back(std::move(item));
    }
    engine::json::Document doc = engine::json::Document::object();
    doc["orders"] = std::move(list);
    // This reply is not scripted. Its delay is zero, yet it waits for the next pump like the
    // others.
    Send(0.0, PaymentWrapper::PAYRESULT_OPEN_ORDERS, engine::json::JsonText::Write(doc));
}

// The friends of this desktop are the players the game server made friends (invitations): the
// host asks the server for the logged-in player's list and answers it as the platform's list.
void DesktopSdkHost::FriendList() {
    // A scripted failure is answered without asking the server at all.
    const Answer answer = Next("friendList");
    if (answer.result != Result::Success) {
        Send(answer.delay, FacebookWrapper::FB_GET_FRIENDLIST_FAILED, "");
        return;
    }
    // The server may answer after this host has been destroyed. The callback therefore holds a
    // weak pointer to alive_ and tests it before touching any member.
    std::weak_ptr<bool> alive = alive_;
    ServerUtil::PullPlatformFriendList(
        [this, alive, delay = answer.delay](std::optional<std::string> iList) {
            if (alive.expired()) {
                return;  // the host is gone
            }
            if (iList) {
                // The scripted delay starts when the server has answered, because Send adds it to
                // the time of that moment.
                Send(delay, FacebookWrapper::FB_GET_FRIENDLIST_SUCCESS, *iList);
            } else {
                Send(delay, FacebookWrapper::FB_GET_FRIENDLIST_FAILED, "");
            }
        });
}

// Handles the methods called on the activity class. None of them returns a value; results come
// through the queue, and an unknown name is only logged.
void DesktopSdkHost::Activity(const std::string& iMethod) {
    if (iMethod == "facebook_logout") {
        const Answer answer = Next("logout");
        // The state changes at the call, not on delivery, so isLogined already answers "false"
        // while the reply is still queued. A failed logout leaves the player logged in.
        if (answer.result == Result::Success) {
            loggedIn_ = false;
        }
        Send(answer.delay,
             answer.result == Result::Success ? UserWrapper::ACTION_RET_LOGOUT_SUCCESS
                                              : UserWrapper::ACTION_RET_LOGOUT_FAIL,
             "");
    } else if (iMethod == "apple_login") {
        const Answer answer = Next("appleLogin");
        Send(answer.delay,
             answer.result == Result::Success ? UserWrapper::ACTION_RET_APPLELOGIN_SUCCESS
                                              : UserWrapper::ACTION_RET_APPLELOGIN_FAIL,
             answer.result == Result::Success ? IdentityJson() : "");
    } else if (iMethod == "showAd") {
        const Answer answer = Next("rewardAd");
        switch (answer.result) {
            case Result::Success:
                // All five replies share one delay and arrive in the order sent. "reward" has to
                // come before "close", since ADListener::adCallback reports success only for a
                // close that follows a reward.
                Send(answer.delay, AdWrapper::AD_REWARD_DISPLAYED, "");
                Send(answer.delay, AdWrapper::AD_REWARD_GETREWARD, "");
                Send(answer.delay, AdWrapper::AD_REWARD_CLOSED, "");
                SendAd(answer.delay, "reward");
                SendAd(answer.delay, "close");
                return;
            case Result::Skip:
            case Result::Cancel:
                // The ad was displayed and closed, but no reward code is sent, and "skip" makes
                // ADListener::adCallback answer false.
                Send(answer.delay, AdWrapper::AD_REWARD_DISPLAYED, "");
                Send(answer.delay, AdWrapper::AD_REWARD_CLOSED, "");
                SendAd(answer.delay, "skip");
                return;
            case Result::Fail:
                SendAd(answer.delay, "showError");
                Send(answer.delay, AdWrapper::AD_REWARD_UNREADY, "");
                return;
            case Result::NotReady:
                // Nothing is reported as displayed here. The ad text is "loadError", where a
                // failed showing sends "showError"; both end the ad without a reward.
                Send(answer.delay, AdWrapper::AD_REWARD_UNREADY, "");
                SendAd(answer.delay, "loadError");
                return;
        }
    } else if (iMethod == "qeladmob_is_reward_ad_ready") {
        const Answer answer = Next("rewardReady");
        Send(answer.delay,
             answer.result == Result::Success ? AdWrapper::AD_REWARD_READY
                                              : AdWrapper::AD_REWARD_UNREADY,
             "");
    } else if (iMethod == "qeladmob_show_interstitial_ad") {
        const Answer answer = Next("interstitial");
        // Cancel and Skip count as shown here, because an interstitial that was closed early has
        // still been displayed.
        if (answer.result == Result::Fail || answer.result == Result::NotReady) {
            Send(answer.delay, AdWrapper::AD_INTERSTITIAL_UNREADY, "");
        } else {
            Send(answer.delay, AdWrapper::AD_INTERSTITIAL_DISPLAYED, "");
            Send(answer.delay, AdWrapper::AD_INTERSTITIAL_CLOSE, "");
        }
    } else if (iMethod == "qeladmob_is_interstitial_ad_ready") {
        const Answer answer = Next("interstitialReady");
        Send(answer.delay,
             answer.result == Result::Success ? AdWrapper::AD_INTERSTITIAL_READY
                                              : AdWrapper::AD_INTERSTITIAL_UNREADY,
             "");
    } else if (iMethod == "qeladmob_show_banner_ad") {
        const Answer answer = Next("banner");
        if (answer.result == Result::Success) {
            Send(answer.delay, AdWrapper::AD_BANNER_DISPLAYED, "");
            Send(answer.delay, AdWrapper::AD_BANNER_READY, "");
        } else {
            Send(answer.delay, AdWrapper::AD_BANNER_UNREADY, "");
        }
    } else {
        GameLog::Info(kTag, "activity: " + iMethod + " does nothing here");
    }
}

// The direct return value serves only the simple questions, such as isLogined; calls that take
// time return empty text and answer through the queue.
std::string DesktopSdkHost::Invoke(const std::string& iClassName, const std::string& iMethodName,
                                   const std::vector<HostObject>& iArgs) {
    std::string name = iClassName + "." + iMethodName;
    // For callFunction the function name is added, so the call list shows which one was asked for,
    // with an ending such as "callFunction.googleplay_pay".
    if (iMethodName == "callFunction" && !iArgs.empty()) {
        name += "." + Arg(iArgs, 0);
    }
    calls_.push_back(name);
    // One name goes in per call and at most one comes out, so the list holds the last 500 calls.
    if (calls_.size() > kMaxCalls) {
        calls_.pop_front();
    }
    // The activity class is handled completely in this block; what follows concerns the platform
    // class alone.
    if (iClassName == CurrentActivity()) {
        if (iMethodName == "getAppId") {
            return kAppId;
        }
        if (iMethodName == "setUuid") {
            uuid_ = Arg(iArgs, 0);
            return "";
        }
        Activity(iMethodName);
        return "";
    }
    if (iClassName != PlatformSdk::PLATFORM_CLASSNAME) {
        GameLog::Warning(kTag, "no host class " + iClassName);
        return "";
    }
    // Both login methods draw from the same list of "login" answers.
    if (iMethodName == "login" || iMethodName == "thirdLogin") {
        const Answer answer = Next("login");
        switch (answer.result) {
            case Result::Success:
                // Set at the call, so isLogined and getUserId already speak of a logged-in player
                // before the reply is delivered. The other results leave the state as it was.
                loggedIn_ = true;
                Send(answer.delay, UserWrapper::ACTION_RET_LOGIN_SUCCESS, IdentityJson());
                break;
            case Result::Cancel:
            case Result::Skip:
                Send(answer.delay, UserWrapper::ACTION_RET_LOGIN_CANCEL, "");
                break;
            case Result::Fail:
            case Result::NotReady:
                Send(answer.delay, UserWrapper::ACTION_RET_LOGIN_FAIL, "login failed (sandbox)");
                break;
        }
        return "";
    }
    if (iMethodName == "isLogined") {
        return loggedIn_ ? "true" : "false";
    }
    if (iMethodName == "getUserId") {
        return loggedIn_ ? identity_["gid"] : "";
    }
    if (iMethodName == "getPlatformId") {
        return "desktop";
    }
    if (iMethodName == "getPlatformName") {
        return "Desktop sandbox";
    }
    if (iMethodName == "getPlatformVersion") {
        return "1";
    }
    if (iMethodName == "isSupportFunction") {
        // These names must match the branches of CallFunction: a function added there has to be
        // listed here too, or the game is told that it is not supported.
        static const std::vector<std::string> supported = {"googleplay_pay",
                                                           "consumeAsync",
                                                           QelSdk::kOpenOrdersFunction,
                                                           "qeladmob_request_reward_ad",
                                                           "qeladmob_request_interstitial_ad",
                                                           "facebook_share",
                                                           QelSdk::kFriendListFunction};
        const std::string function = Arg(iArgs, 0);
        return std::find(supported.begin(), supported.end(), function) != supported.end() ? "true"
                                                                                          : "false";
    }
    if (iMethodName == "callFunction") {
        CallFunction(Arg(iArgs, 0), iArgs);
        return "";
    }
    if (iMethodName == "payForProduct" || iMethodName == "thirdPay") {
        // The order comes as a map, not as JSON text as in googleplay_pay. Without a map both ids
        // stay empty and the payment fails below.
        std::string orderId;
        std::string productId;
        if (!iArgs.empty() && iArgs[0].isMap) {
            for (const auto& [key, value] : iArgs[0].map) {
                if (key == "order_id") {
                    orderId = value;
                } else if (key == "product_id") {
                    productId = value;
                }
            }
        }
        // The maker's own payment call (the diagnostic panel's test order): answered as the
        // script says, never kept in the store's ledger, so it is never handed over again.
        const Answer answer = Next("pay");
        if (orderId.empty() || productId.empty()) {
            Send(answer.delay, PaymentWrapper::PAYRESULT_FAIL, "the order has no id or product");
        } else if (answer.result == Result::Success) {
            engine::json::Document doc = engine::json::Document::object();
            doc["order_id"] = orderId;
            doc["sku"] = productId;
            Send(answer.delay, PaymentWrapper::PAYRESULT_SUCCESS,
                 engine::json::JsonText::Write(doc));
        } else {
            Send(answer.delay,
                 answer.result == Result::Cancel || answer.result == Result::Skip
                     ? PaymentWrapper::PAYRESULT_CANCEL
                     : PaymentWrapper::PAYRESULT_FAIL,
                 "test payment not taken (sandbox)");
        }
        return "";
    }
    GameLog::Warning(kTag, "no host method " + iMethodName);
    return "";
}

// Delivers every reply that is due, earliest first. For due times 1.0, 1.0 and 0.5 with sequence
// numbers 4, 5 and 6, the order is 6, 4, 5. A clock value lower than the last one is ignored, so
// due times never move back into the future.
void DesktopSdkHost::Pump(double iNow) {
    now_ = std::max(now_, iNow);
    ++pumps_;
    // Replies queued by a callback during this pump carry the next number. With pump 4 running
    // they are marked 5 and passed over, so a sink that makes a new call on every answer cannot
    // keep the loop going forever.
    const std::uint64_t pump = pumps_;
    // Tested again on each turn, because a callback may disconnect the sink.
    while (sink_ != nullptr) {
        // The search starts afresh after each delivery, because the callback may have added to the
        // queue or cleared it, and old iterators would no longer hold.
        auto best = queue_.end();
        for (auto it = queue_.begin(); it != queue_.end(); ++it) {
            if (it->pump > pump || it->due > now_) {
                continue;
            }
            if (best == queue_.end() || it->due < best->due ||
                (it->due == best->due && it->seq < best->seq)) {
                best = it;
            }
        }
        if (best == queue_.end()) {
            return;
        }
        // Taken out of the queue before the callback runs: the text stays valid whatever the
        // callback does to the queue, and the reply cannot be delivered twice.
        Queued item = std::move(*best);
        queue_.erase(best);
        if (item.ad) {
            sink_->AdStatus(item.text);
        } else {
            sink_->CCCallback(item.text);
        }
    }
}

}  // namespace hx
