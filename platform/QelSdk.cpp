/*
 * Sends the game's login, payment, ad and sharing requests to the host and turns the numbered
 * results back into callbacks, save changes and bus events. A request stores its callbacks first
 * and then calls the host; the answer comes later through onCallBack(), which holds it back until
 * the save is loaded and then passes it to Dispatch(). A purchase is saved as a pending order
 * before it leaves, and it is granted only if the paid result matches that record. Analytics
 * events are kept in two parallel lists in memory. init() must run before results can arrive.
 */
#include "platform/QelSdk.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <utility>

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/NativeSupport.h"
#include "core/ProfileName.h"
#include "core/WaitTimeManager.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/StorageUtil.h"
#include "engine/json/Document.h"
#include "engine/json/Json.h"
#include "engine/json/JsonText.h"
#include "net/ServerUtil.h"
#include "platform/PlatformBridge.h"
#include "platform/PlatformSdk.h"
#include "platform/PlatformWrappers.h"
#include "platform/ProductManager.h"
#include "platform/UserInterface.h"

namespace hx {

namespace {

constexpr const char* kTag = "QelSdk";
constexpr std::size_t kMaxKept = 1000;
// Limit for results waiting for the save; once it is reached, further ones are dropped and the
// earlier ones kept.
constexpr std::size_t kMaxDeferred = 200;
constexpr std::size_t kMaxIdBytes = 128;
constexpr std::size_t kMaxPictureBytes = 256;

// A static inside a function is built on first use, so an event can be recorded whatever the order
// in which other statics are set up.
std::vector<std::pair<std::string, QelSdkEvent>>& Events() {
    static std::vector<std::pair<std::string, QelSdkEvent>> events;
    return events;
}

std::vector<std::string>& Payloads() {
    static std::vector<std::string> payloads;
    return payloads;
}

void Record(const std::string& iName, const QelSdkEvent& iPayload, std::string iText) {
    // Bounded: the analytics record of a long run must not grow without end.
    auto& events = Events();
    auto& payloads = Payloads();
    // Both lists lose their oldest entry together, which keeps event i and payload i a pair. With
    // 1000 kept, the next record removes number one and the size stays at 1000.
    if (events.size() >= kMaxKept) {
        events.erase(events.begin());
        payloads.erase(payloads.begin());
    }
    events.emplace_back(iName, iPayload);
    payloads.push_back(std::move(iText));
}

// The save, or nullptr until it exists and its isLoadKeyChar flag is set. Code that changes orders
// or player data goes through this, so that a half-loaded save is not written to.
GameData* LoadedData() {
    GameData* data = GameDataManager::Instance().FindGameData();
    return data != nullptr && data->isLoadKeyChar ? data : nullptr;
}

void Trigger(std::string_view iEvent) {
    EventListenerManager::Instance().Trigger(iEvent);
}

// Empties the slot before running the callback. A callback may start the same request again and
// store a new callback in the slot; clearing it afterwards would wipe that one. An empty slot is
// simply skipped, so a repeated result does no harm.
template <class F>
void RunOnce(F& ioCallback) {
    auto callback = std::move(ioCallback);
    ioCallback = nullptr;
    if (callback) {
        callback();
    }
}

template <class F, class A>
void RunOnce(F& ioCallback, const A& iArg) {
    auto callback = std::move(ioCallback);
    ioCallback = nullptr;
    if (callback) {
        callback(iArg);
    }
}

void Activity(const std::string& iName) {
    UserInterface::getInstance().callFunction(iName);
}

// Even an empty list selects the callFunction overload with arguments, so Executor(name, {}) and
// Activity(name) are different calls.
void Executor(const std::string& iName, const std::vector<std::string>& iArgs) {
    UserInterface::getInstance().callFunction(iName, iArgs);
}

// Cuts a UTF-8 text to at most iBytes without splitting a character.
std::string Bound(std::string iText, std::size_t iBytes) {
    if (iText.size() <= iBytes) {
        return iText;
    }
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back to a byte that starts
    // one. For "aé" (61 C3 A9) and a limit of 2, byte 2 is A9 and the cut moves to 1, leaving "a".
    std::size_t cut = iBytes;
    while (cut > 0 && (static_cast<unsigned char>(iText[cut]) & 0xC0u) == 0x80u) {
        --cut;
    }
    iText.resize(cut);
    return iText;
}

// A platform name or id from a login: control characters and markup brackets dropped, blanks
// trimmed, bounded.
std::string CleanName(const std::string& iText, std::size_t iBytes) {
    std::string out;
    for (char c : iText) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20u || u == 0x7Fu || c == '<' || c == '>') {
            continue;
        }
        out += c;
    }
    // Only blanks need trimming, as tabs and line breaks went with the control characters. "
    // <b>Ann</b> " becomes "bAnn/b": the brackets go, the letters between them stay. A text of
    // nothing but blanks gives "".
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "";
    }
    out = out.substr(first, out.find_last_not_of(' ') - first + 1);
    return Bound(out, iBytes);
}

// A picture from a login: an http(s) address or the path of one of the game's avatars.
bool UsablePicture(const std::string& iPicture) {
    if (iPicture.empty() || iPicture.size() > kMaxPictureBytes) {
        return false;
    }
    for (char c : iPicture) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20u || u == 0x7Fu || c == '"' || c == '<' || c == '>') {
            return false;
        }
    }
    if (iPicture.rfind("https://", 0) == 0 || iPicture.rfind("http://", 0) == 0) {
        return iPicture.find("://") + 3 < iPicture.size();
    }
    // Anything else has to name an avatar of the game's own table; the row itself is not needed.
    std::shared_ptr<EntityData_AvatarCfg> row;
    return GameData::IsAvatarIconExist(iPicture, row);
}

}  // namespace

QelSdk& QelSdk::Instance() {
    static QelSdk instance;
    return instance;
}

void QelSdk::init() {
    QelSdk& self = Instance();
    PlatformSdk& sdk = PlatformSdk::getInstance();
    // The listener is set before sdk.init() registers with the bridge, otherwise a first result
    // would find no listener and be dropped.
    sdk.setListener(&self);
    sdk.init();
    self._initialised = true;
}

// Keeps one pair of callbacks: a second login before the answer replaces the first pair, which
// then never runs. They are stored before the host is called, as in the other requests here.
void QelSdk::login(TextCallback iListener, TextCallback iErrListener) {
    QelSdk& self = Instance();
    self.loginCallback = std::move(iListener);
    self.loginErrCallback = std::move(iErrListener);
    UserInterface::getInstance().login();
}

void QelSdk::logout(TextCallback iListener, TextCallback iErrListener) {
    QelSdk& self = Instance();
    self.logoutCallback = std::move(iListener);
    self.logoutErrCallback = std::move(iErrListener);
    Activity("facebook_logout");
}

void QelSdk::appleLogin(TextCallback iListener, TextCallback iErrListener) {
    QelSdk& self = Instance();
    self.appleLoginCallback = std::move(iListener);
    self.appleLoginErrCallback = std::move(iErrListener);
    Activity("apple_login");
}

std::string QelSdk::NewOrderId() const {
    // "ORDHX" and the local time in ticks (100 ns since the year 1) divided by 1000; bumped
    // until no order of this player has the id.
    using namespace std::chrono;
    const auto micros = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(micros / 1000000);
    std::tm local{};
    localtime_r(&seconds, &local);
    constexpr long long kEpochTicks = 621355968000000000LL;
    // Microseconds times 10 are ticks; the zone offset makes them local and the constant moves the
    // start from 1970 to the year 1. One second after 1970 in UTC gives (10000000 +
    // 621355968000000000) / 1000 = 621355968010000. One unit is 100 microseconds.
    long long value =
        (micros * 10 + static_cast<long long>(local.tm_gmtoff) * 10000000LL + kEpochTicks) / 1000;
    // Two ids within the same 100 microseconds, or after the clock was set back, would collide;
    // last + 1 keeps the value rising during a run.
    static long long last = 0;
    value = std::max(value, last + 1);
    GameData* data = LoadedData();
    // Checks open and already granted orders, since a reused granted id would make HandlePaid()
    // treat a new payment as an old one. Without a loaded save there is nothing to compare with.
    auto taken = [data](const std::string& iId) {
        if (data == nullptr) {
            return false;
        }
        const PlayerDataInfo& player = data->playerInfo;
        return player.PendingOrders.count(iId) > 0 ||
               std::find(player.GrantedOrderIds.begin(), player.GrantedOrderIds.end(), iId) !=
                   player.GrantedOrderIds.end();
    };
    while (taken("ORDHX" + std::to_string(value))) {
        ++value;
    }
    last = value;
    return "ORDHX" + std::to_string(value);
}

// Starts a purchase, or a restore when iOrderId is "restore". Checks come first, then the pending
// order is saved, and only then is the host called. A refused purchase reports through
// iErrListener, except when another one is still waiting: that call returns with a log line and
// its callbacks are not kept.
void QelSdk::pay(const std::string& iProductId, const std::string& iPrice,
                 const std::string& iProductName, TextCallback iListener, TextCallback iErrListener,
                 std::optional<std::string> iOrderId) {
    QelSdk& self = Instance();
    if (self._payWaiting) {
        GameLog::Warning(kTag, "pay(): a purchase is waiting for the store; this one is not sent");
        return;
    }
    self.payCallback = std::move(iListener);
    self.payErrCallback = std::move(iErrListener);
    // The order the store last left unanswered is not this one: a failure of this order must not
    // drop that order's pending record (its late payment still grants).
    self._payOrderId.clear();
    const bool isRestore = iOrderId && *iOrderId == "restore";
    GameData* data = LoadedData();
    // Reports a refusal through WaitTimeManager instead of calling PayFailed() from inside pay().
    // The reason is captured by value because the lambda outlives this call.
    auto failSoon = [](std::string iWhy) {
        GameLog::Warning(kTag, "pay(): " + iWhy);
        WaitTimeManager::WaitTime(0.0f, [iWhy] { Instance().PayFailed(iWhy); });
    };
    if (PlatformBridge::Host() == nullptr) {
        failSoon("no store on this platform");
        return;
    }
    if (data == nullptr) {
        failSoon("the save is not loaded");
        return;
    }
    // A restore is exempt, as it charges nothing and creates no pending order. The scan goes by
    // product, because each order has an id of its own.
    if (!isRestore && ProductManager::Instance().IsOneOff(iProductId)) {
        for (const auto& [pendingId, product] : data->playerInfo.PendingOrders) {
            if (product == iProductId) {
                GameLog::Error(kTag,
                               Format("pay(): product {0} is bought once and order {1} of it is "
                                      "still open; this one is not sent",
                                      iProductId, pendingId));
                // _payOrderId was emptied above, so this failure leaves the older open order in
                // the save, where its payment can still be matched.
                WaitTimeManager::WaitTime(0.0f, [] { Instance().PayFailed("order open"); });
                return;
            }
        }
    }
    // For a restore the id is the text "restore". value_or evaluates its argument in either case,
    // so NewOrderId() also runs then, which merely advances its counter.
    const std::string orderId = iOrderId.value_or(self.NewOrderId());
    if (isRestore) {
        self._restoreProductId = iProductId;
    } else {
        // The order is saved before it goes out: a payment landing after a crash still finds it.
        data->playerInfo.PendingOrders[orderId] = iProductId;
        // Without a saved record a payment could not be matched after a restart, so nothing is
        // sent and the entry is taken back.
        if (!data->SavePlayerDataInfo()) {
            data->playerInfo.PendingOrders.erase(orderId);
            failSoon("the order cannot be saved");
            return;
        }
    }
    // Marks the order as the running one only now that it is recorded: PayFailed() deletes the
    // pending entry of this id. For "restore" no such entry exists, and the erase does nothing.
    self._payOrderId = orderId;
    self._payWaiting = true;
    engine::json::Document order = engine::json::Document::object();
    order["order_id"] = orderId;
    order["product_id"] = iProductId;
    order["product_name"] = iProductName;
    order["product_price"] = iPrice;
    order["product_count"] = "1";
    order["ext"] = "ext";
    order["notify_url"] = paymentNotifyUrl;
    GameLog::Info(kTag, "pay(): product " + iProductId);
    Executor("googleplay_pay", {engine::json::JsonText::Write(order)});
}

void QelSdk::restore(const std::string& iProductId, const std::string& iPrice,
                     const std::string& iProductName, TextCallback iListener,
                     TextCallback iErrListener) {
    pay(iProductId, iPrice, iProductName, std::move(iListener), std::move(iErrListener),
        std::string("restore"));
}

// Gives up waiting without cancelling the order. _payOrderId and the pending record stay, so a
// late payment is still granted and a late failure still removes the record; only the callbacks
// are gone.
void QelSdk::AbandonPayWait() {
    QelSdk& self = Instance();
    self.payCallback = nullptr;
    self.payErrCallback = nullptr;
    self._payWaiting = false;
    self._restoreProductId.clear();
}

bool QelSdk::PayWaiting() {
    return Instance()._payWaiting;
}

void QelSdk::initRewardvideoAD() {
    Executor("qeladmob_request_reward_ad", {rewardAdUnitId});
}

void QelSdk::initInterstitialAD() {
    Executor("qeladmob_request_interstitial_ad", {interstitialAdUnitId});
}

void QelSdk::initBannerAD() {
    Executor("qeladmob_request_interstitial_ad", {bannerAdUnitId});
}

void QelSdk::showReward(Callback iSuccess, Callback iError) {
    QelSdk& self = Instance();
    self.rewardCallback = std::move(iSuccess);
    self.errRewardCallback = std::move(iError);
    if (PlatformBridge::Host() == nullptr) {
        GameLog::Info(kTag, "showReward(): no ad network on this platform");
        // With no host no answer will come, so the error callback is run from here. The lambda
        // reads the slots when it runs, not when it is made.
        WaitTimeManager::WaitTime(0.0f, [] {
            Instance().rewardCallback = nullptr;
            RunOnce(Instance().errRewardCallback);
        });
        return;
    }
    Activity("showAd");
}

void QelSdk::isRewardAdReady(Callback iCallback) {
    Instance().rewardAdReadyCallback = std::move(iCallback);
    // Without a host the question is not sent and the callback just stays stored.
    if (PlatformBridge::Host() != nullptr) {
        Activity("qeladmob_is_reward_ad_ready");
    }
}

void QelSdk::showInterstitial(Callback iCallback, Callback iErrCallback) {
    QelSdk& self = Instance();
    self.interstitialCallback = std::move(iCallback);
    self.errInterstitialCallback = std::move(iErrCallback);
    Activity("qeladmob_show_interstitial_ad");
}

void QelSdk::isInterstitialReady(Callback iCallback) {
    Instance().interstitialReadyCallback = std::move(iCallback);
    Activity("qeladmob_is_interstitial_ad_ready");
}

void QelSdk::showBanner() {
    Activity("qeladmob_show_banner_ad");
}

void QelSdk::shareToFacebook(const std::string& iUrl, const std::string& iText,
                             BoolCallback iCallback) {
    Instance().shareCallback = std::move(iCallback);
    Executor("facebook_share", {"4", iUrl, iText});
}

void QelSdk::getFbFriendList(ListCallback iCallback, Callback iErrCallback) {
    QelSdk& self = Instance();
    // Copied, not moved: the path without a host still needs iCallback after the stored one is
    // cleared.
    self.fbFriendlistCallback = iCallback;
    self.fbFriendlistErrCallback = std::move(iErrCallback);
    if (PlatformBridge::Host() != nullptr) {
        // The host answers 2001 with the list's text, or 2002.
        Executor(kFriendListFunction, {});
        return;
    }
    // Without a host there is no friend-list service: the answer is at once, with no list.
    self.fbFriendlistCallback = nullptr;
    self.fbFriendlistErrCallback = nullptr;
    // An empty optional tells the caller that no list exists, as opposed to an empty list text.
    // The error callback is not used here.
    if (iCallback) {
        iCallback(std::nullopt);
    }
}

// Writes all five fields, including unset ones, so every payload has the same keys. logEvent()
// without a payload records "{}" instead.
std::string QelSdk::PayloadText(const QelSdkEvent& iPayload) {
    engine::json::Document doc = engine::json::Document::object();
    doc["type"] = iPayload.type;
    doc["price"] = iPayload.price;
    doc["timeLength"] = iPayload.timeLength;
    doc["curStage"] = iPayload.curStage;
    doc["version"] = iPayload.version;
    return engine::json::JsonText::Write(doc);
}

void QelSdk::logEvent(const std::string& iEventName) {
    Record(iEventName, QelSdkEvent{}, "{}");
}

void QelSdk::logEvent(const std::string& iEventName, const QelSdkEvent& iPayload) {
    Record(iEventName, iPayload, PayloadText(iPayload));
}

// Refers to the live list, so later events change it and may remove its oldest entries.
const std::vector<std::pair<std::string, QelSdkEvent>>& QelSdk::LoggedEvents() {
    return Events();
}

const std::vector<std::string>& QelSdk::LoggedPayloads() {
    return Payloads();
}

// Copies a login's data into the player's save. Each field is applied only if something usable
// remains after cleaning, so a login without a name or picture leaves the present one as it is.
void QelSdk::InitUserData(const FBLoginData& iData) {
    GameData* data = LoadedData();
    if (data == nullptr) {
        GameLog::Error(kTag, "InitUserData(): the save is not loaded");
        return;
    }
    PlayerDataInfo& player = data->playerInfo;
    const std::string platform = CleanName(iData.platform_name, 32);
    const std::string gid = CleanName(iData.gid, kMaxIdBytes);
    // The user name follows the player-name rule: cleaned and cut to its characters.
    const std::string name = ProfileName::Cut(iData.username);
    if (!platform.empty()) {
        player.PlatformName = platform;
    }
    if (!gid.empty()) {
        player.PlatformUniformId(gid);
    }
    if (!name.empty()) {
        player.UserName(name);
    }
    if (UsablePicture(iData.headimgurl)) {
        player.Photo = iData.headimgurl;
        ServerUtil::SetPlayerPhoto(iData.headimgurl);
        player.AvatarIcons().AddFaceBookIconData(iData.headimgurl);
        player.AvatarIcons().SaveCurrentIcon(iData.headimgurl);
    } else if (!iData.headimgurl.empty()) {
        GameLog::Warning(kTag, "InitUserData(): the login's picture is not usable; ignored");
    }
    // Raised even if no field changed, because the connect button depends on the login itself.
    Trigger(ListenerType::OnChangeHeadImage);
    Trigger(ListenerType::OnRefreshConnectButtonState);
}

// Ends a purchase that failed, was cancelled or was never sent. The pending order is deleted only
// if _payOrderId names one.
void QelSdk::PayFailed(const std::string& iMsg) {
    if (!_payOrderId.empty()) {
        if (GameData* data = LoadedData()) {
            data->playerInfo.PendingOrders.erase(_payOrderId);
        }
    }
    // All purchase state is reset before the error callback runs at the end, so that callback can
    // start a new pay() without being refused as waiting.
    _payOrderId.clear();
    _restoreProductId.clear();
    _payWaiting = false;
    payCallback = nullptr;
    logEvent("purchase_fail");
    Trigger(ListenerType::OnPurchaseFinish);
    RunOnce(payErrCallback, iMsg);
}

// Grants a paid order at most once. The result is read, then tried in turn as a restore, as an
// order granted before and as a pending order; if none of them fits, nothing is granted.
void QelSdk::HandlePaid(const std::string& iMsg) {
    engine::json::Document doc;
    if (!engine::json::JsonText::Parse(iMsg, doc) || !doc.is_object()) {
        GameLog::Error(kTag, "onCallBack(): a payment result that is not a JSON object; dropped");
        return;
    }
    QelPayResultInfo info;
    if (!engine::json::FromJson(iMsg, info) || info.order_id.empty() || info.sku.empty()) {
        GameLog::Error(kTag, "onCallBack(): a payment result without order or product; dropped");
        return;
    }
    // Used without a null test because onCallBack() and ProcessDeferred() both turn back before
    // Dispatch() while no save is loaded.
    GameData* data = LoadedData();
    PlayerDataInfo& player = data->playerInfo;
    auto& granted = player.GrantedOrderIds;
    const bool wasGranted =
        std::find(granted.begin(), granted.end(), info.order_id) != granted.end();
    // Closes the running purchase on success, with the state cleared before the callback as in
    // PayFailed(). It holds iMsg by reference and must not outlive this call.
    auto finish = [this, &iMsg] {
        _payOrderId.clear();
        _restoreProductId.clear();
        _payWaiting = false;
        payErrCallback = nullptr;
        Trigger(ListenerType::OnPurchaseFinish);
        RunOnce(payCallback, iMsg);
    };
    // Tested before wasGranted, since a restored product may come with the id of an order granted
    // long ago and would otherwise end there without its callback.
    if (!_restoreProductId.empty() && _restoreProductId == info.sku) {
        ProductManager::Instance().RestoreProduct(info.sku);
        data->SavePlayerDataInfo();
        finish();
        return;
    }
    if (wasGranted) {
        GameLog::Warning(kTag, "onCallBack(): the order was granted before; nothing granted");
        // The store delivered the order again, so it is consumed once more; otherwise it would
        // keep coming back.
        Executor("consumeAsync", {info.order_id});
        return;
    }
    auto pending = player.PendingOrders.find(info.order_id);
    // The product must match as well as the id: an order saved for "1001" that comes back paid as
    // "1006" grants nothing.
    if (pending == player.PendingOrders.end() || pending->second != info.sku) {
        GameLog::Error(kTag, "onCallBack(): a payment for no order of this game; nothing granted");
        return;
    }
    const bool thisRun = info.order_id == _payOrderId;
    ProductManager::Instance().SendProductReward(info);
    // The granted id is added and the pending entry removed before the save below, so one write
    // holds the reward together with the proof that it was given. Saved separately, a crash in
    // between could grant twice or lose the order.
    granted.push_back(info.order_id);
    player.PendingOrders.erase(pending);
    const bool saved = data->SavePlayerDataInfo();
    if (thisRun) {
        finish();
    } else if (!_payWaiting) {
        // An order of an earlier run (or one whose wait was given up): granted without
        // callbacks, and another purchase's wait panel is left waiting for its own answer.
        Trigger(ListenerType::OnPurchaseFinish);
    }
    // Consumed only once the grant is saved: otherwise the store hands it over again.
    if (saved) {
        Executor("consumeAsync", {info.order_id});
    } else {
        GameLog::Error(kTag, "onCallBack(): the grant is not saved; the order stays unconsumed");
    }
}

// Asks the store once per run which of the saved pending orders it still holds, so that dead ones
// stop blocking one-off products. It can be called repeatedly: until a host and a loaded save are
// there, it returns without using up the one question.
void QelSdk::CheckOpenOrders() {
    QelSdk& self = Instance();
    if (self._openOrdersAsked || PlatformBridge::Host() == nullptr) {
        return;
    }
    GameData* data = LoadedData();
    if (data == nullptr) {
        return;
    }
    // Set even if there is nothing to ask about: orders made later in this run are followed by
    // their own results.
    self._openOrdersAsked = true;
    if (data->playerInfo.PendingOrders.empty() ||
        !UserInterface::getInstance().isSupportFunction(kOpenOrdersFunction)) {
        return;
    }
    // Remembers which orders the question covers. An order placed before the answer arrives is not
    // in the list and cannot be dropped for being absent from it.
    for (const auto& [orderId, product] : data->playerInfo.PendingOrders) {
        self._ordersChecked.push_back(orderId);
    }
    Executor(kOpenOrdersFunction, {});
}

void QelSdk::HandleOpenOrders(const std::string& iMsg) {
    // Taken over and cleared first, so that a second answer finds nothing left to drop.
    const std::vector<std::string> checked = std::move(_ordersChecked);
    _ordersChecked.clear();
    engine::json::Document doc;
    const engine::json::Document* orders = nullptr;
    if (engine::json::JsonText::Parse(iMsg, doc) && doc.is_object()) {
        auto found = doc.find("orders");
        if (found != doc.end() && found->is_array()) {
            orders = &*found;
        }
    }
    // An unreadable answer proves nothing about the orders, so all are kept. An empty "orders"
    // array, in contrast, is a valid answer and drops every checked order that is still pending.
    if (orders == nullptr) {
        GameLog::Error(kTag, "onCallBack(): the store's open orders are unreadable; none dropped");
        return;
    }
    // Entries that are not objects, or whose order_id is missing or not a text, are passed over
    // without spoiling the rest of the answer.
    auto held = [orders](const std::string& iId) {
        for (const engine::json::Document& order : *orders) {
            auto id = order.is_object() ? order.find("order_id") : order.end();
            if (order.is_object() && id != order.end() && id->is_string() &&
                id->get<std::string>() == iId) {
                return true;
            }
        }
        return false;
    };
    GameData* data = LoadedData();
    if (data == nullptr) {
        return;
    }
    bool dropped = false;
    // With A and B asked about and only A in the answer, A stays and B is dropped. The log line
    // comes before the erase because it reads the product from the entry.
    for (const std::string& orderId : checked) {
        auto pending = data->playerInfo.PendingOrders.find(orderId);
        if (pending == data->playerInfo.PendingOrders.end() || held(orderId)) {
            continue;  // granted meanwhile, or still open at the store
        }
        GameLog::Warning(kTag, Format("onCallBack(): the store does not hold order {0} of product "
                                      "{1}; it is dropped and the product can be bought again",
                                      orderId, pending->second));
        data->playerInfo.PendingOrders.erase(pending);
        dropped = true;
    }
    // One write covers all the dropped orders, and none is made if nothing changed.
    if (dropped && !data->SavePlayerDataInfo()) {
        GameLog::Error(kTag, "onCallBack(): the dropped orders are not saved");
    }
}

void QelSdk::ProcessDeferred() {
    QelSdk& self = Instance();
    if (self._deferred.empty() || LoadedData() == nullptr) {
        return;
    }
    // Works on a list of its own, because a callback run by Dispatch() may come back here or defer
    // new results, which would change the deque during the loop. The results keep their order of
    // arrival.
    std::deque<std::pair<int, std::string>> waiting = std::move(self._deferred);
    self._deferred.clear();
    for (const auto& [code, msg] : waiting) {
        self.Dispatch(code, msg);
    }
}

void QelSdk::onCallBack(int iCode, const std::string& iMsg) {
    GameLog::Info(kTag, "sdkCallback = " + std::to_string(iCode));
    // Payments and logins change the save, so results that arrive before it is loaded are kept
    // instead of handled.
    if (LoadedData() == nullptr) {
        if (_deferred.size() >= kMaxDeferred) {
            GameLog::Error(kTag, "onCallBack(): too many results before the save; dropped");
            return;
        }
        _deferred.emplace_back(iCode, iMsg);
        return;
    }
    // Older results go first: a new one must not overtake a payment still waiting from before the
    // load.
    ProcessDeferred();
    Dispatch(iCode, iMsg);
}

// Handles one result with the save loaded. Where a request has a success and an error callback,
// the one that does not apply is cleared first and the other run once, so neither is left over to
// fire on a later answer.
void QelSdk::Dispatch(int iCode, const std::string& iMsg) {
    auto log = [](const char* iText) { GameLog::Info(kTag, iText); };
    switch (iCode) {
        case UserWrapper::ACTION_RET_INIT_SUCCESS:
            log("Init成功");
            break;
        case UserWrapper::ACTION_RET_INIT_FAIL:
            log("Init失败");
            break;
        case UserWrapper::ACTION_RET_LOGIN_SUCCESS:
        case UserWrapper::CODE_LOGIN_SUCCESS_WITHOUT_SERVICE: {
            log("登录成功");
            loginErrCallback = nullptr;
            // Runs with the raw text before InitUserData(), so the callback does not yet see the
            // new name or picture in the save, and it runs even if the text cannot be read.
            RunOnce(loginCallback, iMsg);
            FBLoginData login;
            engine::json::Document doc;
            if (!engine::json::JsonText::Parse(iMsg, doc) || !doc.is_object() ||
                !engine::json::FromJson(iMsg, login)) {
                GameLog::Error("FBLoginData", "the login result cannot be read");
                break;
            }
            InitUserData(login);
            break;
        }
        case UserWrapper::ACTION_RET_LOGIN_FAIL:
            log("登录失败");
            loginCallback = nullptr;
            RunOnce(loginErrCallback, iMsg);
            break;
        case UserWrapper::ACTION_RET_LOGIN_CANCEL:
            log("登录取消");
            // A cancelled login is neither success nor failure: both callbacks are dropped without
            // running.
            loginCallback = nullptr;
            loginErrCallback = nullptr;
            break;
        case UserWrapper::ACTION_RET_LOGOUT_SUCCESS:
            log("Logout成功");
            if (GameData* data = LoadedData()) {
                // The player's data is reset first, so the logout callback already sees the
                // logged-out state.
                data->playerInfo.Logout();
            }
            logoutErrCallback = nullptr;
            RunOnce(logoutCallback, iMsg);
            break;
        case UserWrapper::ACTION_RET_LOGOUT_FAIL:
            log("Logout失败");
            logoutCallback = nullptr;
            RunOnce(logoutErrCallback, iMsg);
            break;
        case UserWrapper::ACTION_RET_APPLELOGIN_SUCCESS:
            log("苹果登录成功");
            appleLoginErrCallback = nullptr;
            RunOnce(appleLoginCallback, iMsg);
            break;
        case UserWrapper::ACTION_RET_APPLELOGIN_FAIL:
            log("苹果登录失败");
            appleLoginCallback = nullptr;
            RunOnce(appleLoginErrCallback, iMsg);
            break;
        case PaymentWrapper::PAYRESULT_SUCCESS:
            log("支付成功");
            HandlePaid(iMsg);
            break;
        case PaymentWrapper::PAYRESULT_FAIL:
            log("支付失败");
            PayFailed(iMsg);
            break;
        case PaymentWrapper::PAYRESULT_CANCEL:
            log("支付取消");
            PayFailed(iMsg);
            break;
        case PaymentWrapper::PAYRESULT_OPEN_ORDERS:
            HandleOpenOrders(iMsg);
            break;
        case FacebookWrapper::FB_GET_FRIENDLIST_SUCCESS:
            fbFriendlistErrCallback = nullptr;
            // Wrapped in an optional because the same callback gets std::nullopt when there is no
            // host.
            RunOnce(fbFriendlistCallback, std::optional<std::string>(iMsg));
            break;
        case FacebookWrapper::FB_GET_FRIENDLIST_FAILED:
            fbFriendlistCallback = nullptr;
            RunOnce(fbFriendlistErrCallback);
            break;
        case FacebookWrapper::FB_SHARE_SUCCESS:
            log("Facebook分享成功");
            RunOnce(shareCallback, true);
            break;
        case FacebookWrapper::FB_SHARE_FAILED:
            log("Facebook分享失败");
            RunOnce(shareCallback, false);
            break;
        case FacebookWrapper::FB_SHARE_CANCEL:
            log("Facebook分享取消");
            RunOnce(shareCallback, false);
            break;
        case AdWrapper::AD_INTERSTITIAL_REQUEST_SUCCESS:
            log("请求插屏广告成功");
            break;
        case AdWrapper::AD_INTERSTITIAL_REQUEST_FAIL:
            log("请求插屏广告失败");
            break;
        case AdWrapper::AD_INTERSTITIAL_CLOSE:
            log("插屏广告关闭");
            // The next ad is requested before the callback runs, so loading does not wait for what
            // the callback does.
            initInterstitialAD();
            errInterstitialCallback = nullptr;
            RunOnce(interstitialCallback);
            break;
        case AdWrapper::AD_INTERSTITIAL_DISPLAYED:
            log("插屏广告展示");
            break;
        case AdWrapper::AD_INTERSTITIAL_CLICKED:
            log("插屏广告点击");
            break;
        case AdWrapper::AD_INTERSTITIAL_READY:
            log("插屏广告已准备完毕");
            RunOnce(interstitialReadyCallback);
            break;
        case AdWrapper::AD_INTERSTITIAL_UNREADY:
            log("插屏广告未准备完毕");
            initInterstitialAD();
            // An ad that is not ready counts as a failed showing: the success callback is dropped,
            // a new ad is requested and the error callback runs.
            interstitialCallback = nullptr;
            RunOnce(errInterstitialCallback);
            break;
        case AdWrapper::AD_REWARD_REQUEST_SUCCESS:
            log("请求奖励视频广告成功");
            Trigger(ListenerType::OnRewardAdLoaded);
            break;
        case AdWrapper::AD_REWARD_REQUEST_ERROR:
            log("请求奖励视频广告失败");
            break;
        case AdWrapper::AD_REWARD_DISPLAYED:
            log("奖励视频广告展示");
            break;
        case AdWrapper::AD_REWARD_CLOSED:
            log("奖励视频广告关闭");
            break;
        case AdWrapper::AD_REWARD_CLICKED:
            log("奖励视频广告点击");
            break;
        case AdWrapper::AD_REWARD_GETREWARD:
            log("奖励视频广告可发奖励");
            // Cleared so that a later AD_REWARD_UNREADY cannot report an error for an ad that has
            // already paid.
            errRewardCallback = nullptr;
            RunOnce(rewardCallback);
            break;
        case AdWrapper::AD_REWARD_READY:
            log("奖励广告已准备完毕");
            RunOnce(rewardAdReadyCallback);
            break;
        case AdWrapper::AD_REWARD_UNREADY:
            log("奖励广告未准备完毕");
            rewardCallback = nullptr;
            RunOnce(errRewardCallback);
            break;
        case AdWrapper::AD_BANNER_REQUEST_SUCCESS:
            log("请求横幅广告成功");
            break;
        case AdWrapper::AD_BANNER_REQUEST_ERROR:
            log("请求横幅广告失败");
            break;
        case AdWrapper::AD_BANNER_CLOSED:
            log("隐藏横幅广告");
            initBannerAD();
            break;
        case AdWrapper::AD_BANNER_CLICKED:
            log("横幅广告点击");
            break;
        case AdWrapper::AD_BANNER_READY:
            log("横幅广告已准备完毕");
            break;
        case AdWrapper::AD_BANNER_UNREADY:
            log("横幅广告未准备完毕");
            initBannerAD();
            break;
        case AdWrapper::AD_INTERSTITIAL_GETREWARD:
            log("插屏广告发放奖励");
            // If the ad pays before it closes, the callback runs here, and the later close finds
            // the slot empty.
            errInterstitialCallback = nullptr;
            RunOnce(interstitialCallback);
            break;
        case GoogleServiceWrapper::GP_LOGIN_SUCCESS:
            NativeSupport::loadCloudData();
            break;
        case GoogleServiceWrapper::GP_SERVICE_LOAD_DATA_SUCCESS:
            // The text is stored before the check, and upload is opened only after it, so the
            // loaded cloud data is looked at before anything may replace it.
            ConstValue::CLOUND_SERVER_DATA = iMsg;
            StorageUtil::CheckNeedUpdateCloudData();
            ConstValue::CAN_UPLOAD_CLOUD_DATA = true;
            break;
        case GoogleServiceWrapper::GP_SERVICE_LOAD_DATA_FAIL:
            // A failed load opens the upload too, otherwise the game could not store to the cloud
            // for the rest of the run. The cloud text is left as it was.
            ConstValue::CAN_UPLOAD_CLOUD_DATA = true;
            break;
        default:
            GameLog::Warning(kTag,
                             "onCallBack(): unknown code " + std::to_string(iCode) + "; dropped");
            break;
    }
}

// Assigns a fresh object in place, so the listener pointer held by PlatformSdk stays valid.
// Callbacks, deferred results and purchase state vanish without being run. The last value inside
// NewOrderId() is kept, so ids go on rising.
void QelSdk::Reset() {
    Events().clear();
    Payloads().clear();
    QelSdk& self = Instance();
    self = QelSdk();
}

}  // namespace hx
