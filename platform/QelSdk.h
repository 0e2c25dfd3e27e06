// The publisher SDK layer: the game's one entry to logins, purchases and their restoration,
// rewarded, interstitial and banner ads, sharing, the friend list and analytics. Requests go out
// through the platform SDK bridge as named host calls; each result comes back as a code that is
// mapped to the pending callback of its kind and to game events.
//
// Callbacks of a request are kept until its result and cleared then, so a repeated result calls
// nothing. A payment result grants only an order this game started (this run, or an earlier run
// whose order the store hands over again), once per order id; the grant is saved before the
// store is told to consume the order. Results that arrive before the save is loaded wait for it.
// Without a platform host a purchase fails (never a grant) and an ad answers its error.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/IPlatformCallback.h"
#include "platform/QelSdkRecords.h"

namespace hx {

struct QelSdkEvent {
    // An event about a friend: type "1" for a bot friend, "0" for a player.
    static QelSdkEvent OfFriend(bool iBot) {
        QelSdkEvent event;
        event.type.assign(1, iBot ? '1' : '0');
        return event;
    }

    std::string type;
    std::string price;
    std::string timeLength;
    std::string curStage;
    std::string version;
};

class QelSdk : public PlatformSdkListener {
  public:
    using Callback = std::function<void()>;
    using TextCallback = std::function<void(const std::string&)>;
    using BoolCallback = std::function<void(bool)>;
    // The friend-list answer: none when there is no list.
    using ListCallback = std::function<void(const std::optional<std::string>&)>;

    // Settings: the ad units (network prefix, 16-digit account, "/", 10-digit unit) and the
    // publisher's payment-notification address.
    static inline std::string rewardAdUnitId = "qx-adnet-p-4100000000000001/1000000001";
    static inline std::string interstitialAdUnitId = "qx-adnet-p-4100000000000001/1000000002";
    static inline std::string bannerAdUnitId = "qx-adnet-p-4100000000000001/1000000003";
    static inline std::string paymentNotifyUrl = "https://pay.halvornix.invalid/notify";

    static QelSdk& Instance();

    // Registers as the platform SDK's listener and initialises it; once at game start.
    static void init();
    static void login(TextCallback iListener = nullptr, TextCallback iErrListener = nullptr);
    static void logout(TextCallback iListener, TextCallback iErrListener);
    static void appleLogin(TextCallback iListener, TextCallback iErrListener);
    static void pay(const std::string& iProductId, const std::string& iPrice,
                    const std::string& iProductName, TextCallback iListener,
                    TextCallback iErrListener, std::optional<std::string> iOrderId);
    static void restore(const std::string& iProductId, const std::string& iPrice,
                        const std::string& iProductName, TextCallback iListener,
                        TextCallback iErrListener);
    static void initRewardvideoAD();
    static void initInterstitialAD();
    static void initBannerAD();
    static void showReward(Callback iSuccess, Callback iError);
    static void isRewardAdReady(Callback iCallback);
    static void showInterstitial(Callback iCallback, Callback iErrCallback);
    static void isInterstitialReady(Callback iCallback);
    static void showBanner();
    static void shareToFacebook(const std::string& iUrl, const std::string& iText,
                                BoolCallback iCallback);
    // The executor function that asks the host for the player's friend list.
    static constexpr const char* kFriendListFunction = "facebook_get_friendlist";
    // Asks the host for the friend list: iCallback gets the list's text when the host answers
    // 2001, iErrCallback runs on 2002. Without a host iCallback gets nothing at once.
    static void getFbFriendList(ListCallback iCallback, Callback iErrCallback);
    static void logEvent(const std::string& iEventName);
    static void logEvent(const std::string& iEventName, const QelSdkEvent& iPayload);
    static void InitUserData(const FBLoginData& iData);

    void onCallBack(int iCode, const std::string& iMsg) override;

    // The wait panel gave up on the store: the purchase's callbacks are dropped and another
    // purchase may start; a late payment of that order is still granted (without callbacks).
    static void AbandonPayWait();
    // True while a purchase of this run waits for the store.
    static bool PayWaiting();
    // Replays results that waited for the save (the bridge calls it every frame).
    static void ProcessDeferred();
    // The executor function that asks the store for the orders it holds open (answered with
    // PaymentWrapper::PAYRESULT_OPEN_ORDERS).
    static constexpr const char* kOpenOrdersFunction = "queryPurchasesAsync";
    // Once per run, when the save is loaded and orders of earlier runs are pending: asks the
    // store which orders it holds open. A pending order it does not hold was cancelled or failed
    // while no game heard the answer; it is dropped, so its product can be bought again. What
    // the store was paid for it hands over itself and is granted once. The bridge calls it
    // every frame.
    static void CheckOpenOrders();

    // The analytics sink: events logged in this run, oldest first (bounded), with the payload
    // text of each ("{}" for an event without payload).
    static const std::vector<std::pair<std::string, QelSdkEvent>>& LoggedEvents();
    static const std::vector<std::string>& LoggedPayloads();
    static std::string PayloadText(const QelSdkEvent& iPayload);
    static void Reset();

  private:
    void HandlePaid(const std::string& iMsg);
    void HandleOpenOrders(const std::string& iMsg);
    void PayFailed(const std::string& iMsg);
    void Dispatch(int iCode, const std::string& iMsg);
    std::string NewOrderId() const;

    TextCallback loginCallback, loginErrCallback;
    TextCallback logoutCallback, logoutErrCallback;
    TextCallback payCallback, payErrCallback;
    Callback rewardCallback, errRewardCallback;
    Callback rewardAdReadyCallback;
    Callback interstitialCallback, errInterstitialCallback;
    Callback interstitialReadyCallback;
    BoolCallback shareCallback;
    ListCallback fbFriendlistCallback;
    Callback fbFriendlistErrCallback;
    TextCallback appleLoginCallback, appleLoginErrCallback;

    bool _initialised = false;
    // The order this run waits for ("" for none), and the product of a waiting restore.
    std::string _payOrderId;
    std::string _restoreProductId;
    bool _payWaiting = false;
    std::deque<std::pair<int, std::string>> _deferred;
    // The store was asked for its open orders in this run; the pending orders it was asked for.
    bool _openOrdersAsked = false;
    std::vector<std::string> _ordersChecked;
};

}  // namespace hx
