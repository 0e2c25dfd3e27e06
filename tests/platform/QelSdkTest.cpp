// The publisher layer in a booted game, against a recording host: what each request sends,
// the result dispatch with its one-shot callbacks, the purchase grants (only this game's
// pending orders, once per order id, saved before the store is told to consume), logins and
// the cloud save.
#include "platform/QelSdk.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "PlatformBootFixture.h"
#include "core/EventListenerManager.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "data/const/ConstValue.h"
#include "engine/base/Log.h"
#include "engine/json/Document.h"
#include "engine/json/JsonText.h"
#include "platform/PlatformWrappers.h"

namespace hx::testing {
namespace {

// Puts the publisher layer of a booted game between a recording host and the test. Requests show
// up in host.calls; host.Result plays the store's or service's answer, which runs through the
// bridge to QelSdk and then to the waiting callbacks, the bus and the player data. The three
// members collect the purchase answers.
class QelSdkTest : public PlatformBootFixture {
  protected:
    void SetUp() override {
        PlatformBootFixture::SetUp();
        Boot();
        // The game boots with its own host, and the recording one replaces it afterwards, so the
        // calls made during the boot are not among the recorded ones.
        UseRecordingHost();
        // Drops the events and waiting callbacks left by the boot; the tests count events from
        // zero.
        QelSdk::Reset();
        GameLog::SetLevel(GameLogLevel::Max);  // the dropped results' lines are warnings
        // Counts the end of a purchase however it came out: success, failure, cancel and restore
        // raise the same event.
        EventListenerManager::Instance().AddEventListener(ListenerType::OnPurchaseFinish, this,
                                                          [this] { ++finished; });
    }
    void TearDown() override {
        // The handler captures this fixture, so it is removed before the game is torn down.
        EventListenerManager::Instance().RemoveEventListener(this);
        PlatformBootFixture::TearDown();
    }
    // Starts a purchase and returns the order the host was sent.
    engine::json::Document Pay(const std::string& iProduct,
                               std::optional<std::string> iOrderId = std::nullopt) {
        // The count before the call shows whether this call sent something. If pay refuses because
        // another purchase is waiting, the check fails here and an empty document comes back,
        // instead of the previous order being read as the new one.
        const std::size_t before = host.Functions("googleplay_pay").size();
        QelSdk::pay(
            iProduct, "11.99", "Gems x420", [this](const std::string& m) { paid.push_back(m); },
            [this](const std::string& m) { failed.push_back(m); }, iOrderId);
        engine::json::Document order;
        const auto sent = host.Functions("googleplay_pay");
        EXPECT_EQ(sent.size(), before + 1);
        if (sent.size() == before + 1) {
            // The whole order travels as one JSON text in the first argument.
            EXPECT_TRUE(engine::json::JsonText::Parse(sent.back().at(0), order));
        }
        return order;
    }
    // Builds the text a store sends for a payment, for example {"order_id":"ORDHX5","sku":"1001"}.
    // The values are pasted in without escaping, so ids and skus must not hold quotes or
    // backslashes.
    static std::string PayResult(const std::string& iOrderId, const std::string& iSku) {
        return R"({"order_id":")" + iOrderId + R"(","sku":")" + iSku + R"("})";
    }
    std::vector<std::string> paid;
    std::vector<std::string> failed;
    int finished = 0;
};

TEST_F(QelSdkTest, APurchaseSendsTheWholeOrderWithANewOrderIdThatIsSavedFirst) {
    const engine::json::Document order = Pay("1003");
    const std::string id = order["order_id"].get<std::string>();
    // Requires at least one character after the five of the prefix; with nothing there, the digit
    // check below would find no wrong character and pass.
    ASSERT_GT(id.size(), 5u);
    EXPECT_EQ(id.substr(0, 5), "ORDHX");
    EXPECT_EQ(id.find_first_not_of("0123456789", 5), std::string::npos) << id;
    EXPECT_EQ(order["product_id"], "1003");
    EXPECT_EQ(order["product_name"], "Gems x420");
    EXPECT_EQ(order["product_price"], "11.99");
    EXPECT_EQ(order["product_count"], "1");
    EXPECT_EQ(order["ext"], "ext");
    EXPECT_EQ(order["notify_url"], QelSdk::paymentNotifyUrl);
    // The pending entry maps the order id to its product. A payment is later matched against both,
    // which is why it has to exist once the order is out.
    EXPECT_EQ(Player().PendingOrders.at(id), "1003");
    EXPECT_TRUE(QelSdk::PayWaiting());
    // A second press while the store answers sends no second order.
    QelSdk::pay("1001", "0.99", "Gems x30", nullptr, nullptr, std::nullopt);
    EXPECT_EQ(host.Functions("googleplay_pay").size(), 1u);
    // Once it failed, the next one has another id.
    host.Result(PaymentWrapper::PAYRESULT_FAIL, "declined");
    EXPECT_TRUE(Player().PendingOrders.empty());
    const std::string next = Pay("1003")["order_id"].get<std::string>();
    // Grants are tracked by order id, so a reused id could make a new payment look like one that
    // was already granted.
    EXPECT_NE(next, id);
}

TEST_F(QelSdkTest, APaymentGrantsItsPendingOrderOnceThenSavesAndConsumes) {
    const std::string id = Pay("1003")["order_id"].get<std::string>();
    // Read after the order was sent: ordering alone must change nothing that a grant is measured
    // by.
    const int gems = Player().Gem();
    host.Result(PaymentWrapper::PAYRESULT_SUCCESS, PayResult(id, "1003"));
    EXPECT_EQ(Player().Gem(), gems + 420);
    EXPECT_EQ(finished, 1);
    // The seller's callback gets the store's text unchanged, not a parsed form of it.
    EXPECT_EQ(paid, std::vector<std::string>{PayResult(id, "1003")});
    EXPECT_EQ(host.Functions("consumeAsync"), (std::vector<std::vector<std::string>>{{id}}));
    // The id moves from the pending orders to the granted ones. That list is what recognises the
    // second delivery below, when the order is no longer pending.
    EXPECT_EQ(Player().GrantedOrderIds, std::vector<std::string>{id});
    EXPECT_TRUE(Player().PendingOrders.empty());
    EXPECT_EQ(Logged("ap_shop_item_pay_success"), 1);
    EXPECT_EQ(Logged("purchase"), 1);
    // Delivered again (a store that hands it over twice): nothing granted, no callback, and the
    // store is told again that it is consumed.
    host.Result(PaymentWrapper::PAYRESULT_SUCCESS, PayResult(id, "1003"));
    EXPECT_EQ(Player().Gem(), gems + 420);
    EXPECT_EQ(paid.size(), 1u);
    EXPECT_EQ(host.Functions("consumeAsync").size(), 2u);
    EXPECT_FALSE(QelSdk::PayWaiting());
}

TEST_F(QelSdkTest, PaymentsForNoOrderOfThisGameOrThatAreNotReadableGrantNothing) {
    const std::string id = Pay("1003")["order_id"].get<std::string>();
    const int gems = Player().Gem();
    // The texts fail at different steps: not JSON, JSON but not an object, an empty order id, an
    // id that was never opened, and an open id with another product's sku.
    const std::string results[] = {
        "not json",
        "[1,2]",
        R"({"order_id":"","sku":"1003"})",
        PayResult("ORDHX1", "1003"),
        PayResult(id, "1006"),  // this order, but not its product
    };
    for (const std::string& result : results) {
        SCOPED_TRACE(result);
        engine::LogCapture log;
        host.Result(PaymentWrapper::PAYRESULT_SUCCESS, result);
        // One error line per refused payment, so a refusal leaves a trace and is not reported
        // twice.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "[QelSdk]"), 1);
    }
    EXPECT_EQ(Player().Gem(), gems);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(paid.empty());
    EXPECT_TRUE(host.Functions("consumeAsync").empty());
    EXPECT_TRUE(Player().PurchaseRecord.empty());
    // The real result still grants.
    host.Result(PaymentWrapper::PAYRESULT_SUCCESS, PayResult(id, "1003"));
    // The 420 gems show that the five refused results left the order pending, even the one that
    // named it with sku 1006.
    EXPECT_EQ(Player().Gem(), gems + 420);
}

TEST_F(QelSdkTest, FailuresAndCancelsFinishThePurchaseOnceAndGrantNothing) {
    for (int code : {PaymentWrapper::PAYRESULT_FAIL, PaymentWrapper::PAYRESULT_CANCEL}) {
        SCOPED_TRACE(code);
        paid.clear();
        failed.clear();
        finished = 0;
        // Starts each round without a waiting purchase, which would make pay refuse the order, and
        // with an empty event log, so the two purchase_fail events are those of this round.
        QelSdk::Reset();
        Pay("1001");
        host.Result(code, "no");
        host.Result(code, "no");  // a repeated code calls nothing
        // The callback is dropped when it is first called, so the repeat finds none. The bus event
        // and the log entry are not tied to it and happen for both results.
        EXPECT_EQ(failed, std::vector<std::string>{"no"});
        EXPECT_EQ(finished, 2);  // waiting panels close on each
        EXPECT_EQ(Logged("purchase_fail"), 2);
        EXPECT_TRUE(paid.empty());
        EXPECT_TRUE(Player().PurchaseRecord.empty());
    }
}

TEST_F(QelSdkTest, WithoutAHostAPurchaseFailsOnTheNextFrameAndAdsAnswerTheirError) {
    PlatformBridge::SetHost(nullptr);
    const int gems = Player().Gem();
    QelSdk::pay(
        "1003", "11.99", "Gems x420", [this](const std::string& m) { paid.push_back(m); },
        [this](const std::string& m) { failed.push_back(m); }, std::nullopt);
    // The failure is not reported from inside pay: the caller gets control back first, and the
    // callback runs while the next frames are stepped.
    EXPECT_TRUE(failed.empty());
    Frames(2);
    EXPECT_EQ(failed.size(), 1u);
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Player().Gem(), gems);
    // No store will ever answer this order, so it must not stay open and block a later purchase.
    EXPECT_TRUE(Player().PendingOrders.empty());
    EXPECT_EQ(Logged("purchase_fail"), 1);
    // A rewarded ad answers its error; the readiness query never calls back.
    int rewards = 0;
    int errors = 0;
    int ready = 0;
    // The two requests differ without a host: showing an ad has an error callback to answer with,
    // while the readiness query has just the one for "ready" and stays silent.
    QelSdk::showReward([&] { ++rewards; }, [&] { ++errors; });
    QelSdk::isRewardAdReady([&] { ++ready; });
    Frames(5);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(ready, 0);
}

TEST_F(QelSdkTest, ARestoreSendsTheOrderIdRestoreAndReappliesOnlyWhatIsKept) {
    QelSdk::restore("1001", "0.99", "Gems x30", nullptr, nullptr);
    ASSERT_EQ(host.Functions("googleplay_pay").size(), 1u);
    engine::json::Document order;
    ASSERT_TRUE(engine::json::JsonText::Parse(host.Functions("googleplay_pay")[0][0], order));
    // A fixed word takes the place of a generated id, as a restore opens no new order.
    EXPECT_EQ(order["order_id"], "restore");
    const int gems = Player().Gem();
    // ORDHX5 was never a pending order of this game. Outside a restore such a payment is refused
    // with an error; here the waiting restore lets it through to the restoring grant.
    host.Result(PaymentWrapper::PAYRESULT_SUCCESS, PayResult("ORDHX5", "1001"));
    EXPECT_EQ(Player().Gem(), gems);  // gems are not restored
    // A restored product was settled when it was bought, so the store is not told to consume it.
    EXPECT_TRUE(host.Functions("consumeAsync").empty());
    // The no-ads product comes back.
    QelSdk::restore("2001", "9.99", "NoMoreAds", nullptr, nullptr);
    host.Result(PaymentWrapper::PAYRESULT_SUCCESS, PayResult("ORDHX6", "2001"));
    EXPECT_TRUE(Player().NoMoreAds);
    // Both restores end with the finish event, whether or not they gave something back, so a
    // waiting panel can close.
    EXPECT_EQ(finished, 2);
}

TEST_F(QelSdkTest, AdResultsCallTheLatestRequestsCallbacksOnce) {
    int first = 0;
    int second = 0;
    int errors = 0;
    QelSdk::showReward([&] { ++first; }, [&] { ++errors; });
    QelSdk::showReward([&] { ++second; }, [&] { ++errors; });
    // Both requests reach the host, but the second replaces the callbacks of the first, so the one
    // reward below goes to the second caller.
    EXPECT_EQ(host.Count("showAd"), 2);
    host.Result(AdWrapper::AD_REWARD_CLOSED, "");  // closing pays nothing
    host.Result(AdWrapper::AD_REWARD_GETREWARD, "");
    host.Result(AdWrapper::AD_REWARD_GETREWARD, "");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    host.Result(AdWrapper::AD_REWARD_UNREADY, "");
    EXPECT_EQ(errors, 0);  // cleared with the reward
    // 12306: a new interstitial is requested before the error callback runs.
    std::size_t requestsAtError = 0;
    QelSdk::showInterstitial(
        [] { FAIL(); },
        [&] { requestsAtError = host.Functions("qeladmob_request_interstitial_ad").size(); });
    host.Result(AdWrapper::AD_INTERSTITIAL_UNREADY, "");
    EXPECT_EQ(requestsAtError, 1u);
    EXPECT_EQ(host.Functions("qeladmob_request_interstitial_ad")[0],
              std::vector<std::string>{QelSdk::interstitialAdUnitId});
    int ready = 0;
    QelSdk::isRewardAdReady([&] { ++ready; });
    host.Result(AdWrapper::AD_REWARD_READY, "");
    host.Result(AdWrapper::AD_REWARD_READY, "");
    EXPECT_EQ(ready, 1);
    // The banner is requested through the same host function as the interstitial and differs in
    // the ad unit id; back() picks this newest call.
    QelSdk::initBannerAD();
    EXPECT_EQ(host.Functions("qeladmob_request_interstitial_ad").back(),
              std::vector<std::string>{QelSdk::bannerAdUnitId});
}

TEST_F(QelSdkTest, Login2120ActsAs102AndAppliesACleanedLogin) {
    // Repeats a whole text, not a char, so that characters of more than one byte can be repeated
    // too.
    auto Repeat = [](const std::string& iText, int iTimes) {
        std::string out;
        for (int i = 0; i < iTimes; ++i) {
            out += iText;
        }
        return out;
    };
    // The JSON writer escapes the control characters and markup in the names, so the login text
    // itself stays valid and the cleaning is what gets tested.
    auto login = [](const std::string& iGid, const std::string& iName,
                    const std::string& iPicture) {
        engine::json::Document doc = engine::json::Document::object();
        doc["platform_name"] = "fb";
        doc["gid"] = iGid;
        doc["username"] = iName;
        doc["headimgurl"] = iPicture;
        return engine::json::JsonText::Write(doc);
    };
    // Codes 102 and 2120 take the same path. "<b>Bo\ab</b>" loses its angle brackets and the bell
    // character, which leaves b, Bob and /b: "bBob/b". The twenty two-byte letters are cut to
    // sixteen, 32 bytes; counting bytes would leave eight. A picture address with the file or
    // javascript scheme is replaced by an empty one.
    const struct {
        int code;
        std::string login;
        std::string name;
        std::string photo;
    } cases[] = {
        {102, login("g1", "  Ann  ", "https://pic.example/a.png"), "Ann",
         "https://pic.example/a.png"},
        {2120, login("g2", "<b>Bo\ab</b>", "file:///etc/passwd"), "bBob/b", ""},
        // A long name is cut to the player-name rule's 16 characters, never inside one.
        {102, login("g3", std::string(300, 'x'), "javascript:alert(1)"), std::string(16, 'x'), ""},
        {102, login("g4", Repeat("\xC3\xA9", 20), ""), Repeat("\xC3\xA9", 16), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.login);
        // Cleared for each case, so an empty photo is not confused with one left by the case
        // before.
        Player().Photo = "";
        std::vector<std::string> logins;
        QelSdk::login([&](const std::string& m) { logins.push_back(m); }, nullptr);
        host.Result(c.code, c.login);
        host.Result(c.code, c.login);
        // The callback receives the login text as the host sent it; the cleaning applies to what
        // is stored in the player data.
        EXPECT_EQ(logins, std::vector<std::string>{c.login});  // once
        EXPECT_EQ(Player().UserName(), c.name);
        EXPECT_EQ(Player().PlatformName, "fb");
        EXPECT_EQ(Player().Photo, c.photo);
    }
    // A login result that is not a login still calls back; nothing is applied.
    std::vector<std::string> logins;
    QelSdk::login([&](const std::string& m) { logins.push_back(m); }, nullptr);
    engine::LogCapture log;
    // The caller waits for an answer, so it is called back even though the text cannot be parsed;
    // the error line is the trace of the ignored login.
    host.Result(102, "oops");
    EXPECT_EQ(logins, std::vector<std::string>{"oops"});
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[FBLoginData]"), 1);
    // A logout makes the player a guest again.
    QelSdk::logout(nullptr, nullptr);
    EXPECT_EQ(host.calls.back().method, "facebook_logout");
    // Sending the logout changes nothing that is checked here; the guest platform is looked for
    // after the host's answer.
    host.Result(107, "");
    EXPECT_EQ(Player().PlatformName, "guest");
}

TEST_F(QelSdkTest, ACloudTextThatIsNotASaveIsRefusedAndTheLocalSaveKept) {
    // Set to false beforehand, so the true found below must come from handling the result.
    ConstValue::CAN_UPLOAD_CLOUD_DATA = false;
    const std::string name = Player().UserName();
    engine::LogCapture log;
    // A JSON text cut off in the middle, as a broken download might leave it.
    host.Result(GoogleServiceWrapper::GP_SERVICE_LOAD_DATA_SUCCESS, "{\"broken\":");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "refused"), 1);
    // A refused text still ends the load: uploading is allowed again and no further load is asked
    // for, so the game goes on with the local save.
    EXPECT_TRUE(ConstValue::CAN_UPLOAD_CLOUD_DATA);
    EXPECT_FALSE(StorageUtil::needLoadCloudData);
    EXPECT_EQ(Player().UserName(), name);
}

TEST_F(QelSdkTest, SharesAndTheFriendListAnswerAsTheHostSays) {
    std::vector<bool> shared;
    QelSdk::shareToFacebook("https://x", "t", [&](bool ok) { shared.push_back(ok); });
    EXPECT_EQ(host.Functions("facebook_share"),
              (std::vector<std::vector<std::string>>{{"4", "https://x", "t"}}));
    host.Result(FacebookWrapper::FB_SHARE_CANCEL, "");
    host.Result(FacebookWrapper::FB_SHARE_SUCCESS, "");
    // The cancel used up the callback, so the success after it reaches nobody. A late success can
    // therefore not turn a cancelled share into a finished one.
    EXPECT_EQ(shared, std::vector<bool>{false});
    // The friend list is asked of the host: 2001 hands its text over once, 2002 the failure.
    std::vector<std::string> lists;
    int failures = 0;
    QelSdk::getFbFriendList(
        [&](const std::optional<std::string>& list) { lists.push_back(list.value_or("none")); },
        [&] { ++failures; });
    EXPECT_EQ(host.Functions(QelSdk::kFriendListFunction).size(), 1u);
    // Asking is not answering: the list arrives with the host's result.
    EXPECT_TRUE(lists.empty());
    host.Result(FacebookWrapper::FB_GET_FRIENDLIST_SUCCESS, R"({"data":[]})");
    host.Result(FacebookWrapper::FB_GET_FRIENDLIST_SUCCESS, R"({"data":[]})");
    EXPECT_EQ(lists, std::vector<std::string>{R"({"data":[]})"});
    QelSdk::getFbFriendList([&](const std::optional<std::string>&) { FAIL(); },
                            [&] { ++failures; });
    host.Result(FacebookWrapper::FB_GET_FRIENDLIST_FAILED, "");
    // The second request replaced the callbacks of the first, so the failure is counted once.
    EXPECT_EQ(failures, 1);
    // Without a host: at once, with no list.
    PlatformBridge::SetHost(nullptr);
    int answers = 0;
    QelSdk::getFbFriendList(
        [&](const std::optional<std::string>& list) {
            ++answers;
            EXPECT_FALSE(list.has_value());
        },
        [] { FAIL(); });
    EXPECT_EQ(answers, 1);
}

TEST_F(QelSdkTest, UnknownCodesAreDroppedWithOneLine) {
    engine::LogCapture log;
    host.Result(4242, "x");
    // The line names the code, so a result the game does not handle can be recognised in a log.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "unknown code 4242"), 1);
}

TEST_F(QelSdkTest, AnalyticsPayloadsCarryAllFiveKeys) {
    QelSdkEvent event;
    // One field is set, yet all five keys must be in the payload: fields left unset are written
    // too, not skipped.
    event.type = "shop";
    QelSdk::logEvent("a", event);
    QelSdk::logEvent("b");
    ASSERT_EQ(QelSdk::LoggedPayloads().size(), 2u);
    engine::json::Document doc;
    ASSERT_TRUE(engine::json::JsonText::Parse(QelSdk::LoggedPayloads()[0], doc));
    for (const char* key : {"type", "price", "timeLength", "curStage", "version"}) {
        EXPECT_TRUE(doc.contains(key)) << key;
    }
    EXPECT_EQ(doc["type"], "shop");
    // An event logged without data sends an empty object, not empty text, so the payload remains
    // valid JSON.
    EXPECT_EQ(QelSdk::LoggedPayloads()[1], "{}");
}

}  // namespace
}  // namespace hx::testing
