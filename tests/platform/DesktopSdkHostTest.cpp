// The desktop SDK host: every call answered on a later pump after its delay, answers scripted
// per kind of call, the sandbox store with its order ledger across restarts, the local login
// identity and the activity's queries.
#include "platform/DesktopSdkHost.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/json/Document.h"
#include "engine/json/JsonText.h"
#include "platform/OrderLedger.h"
#include "platform/PlatformBridge.h"
#include "platform/PlatformSdk.h"

namespace hx::testing {
namespace {

namespace fs = std::filesystem;

// Runs the desktop host as the game would: calls go in through Invoke by class and method name,
// and coded answers reach this sink once Pump is given a late enough time. The clock is a number
// the fixture moves by hand, so no test really waits. Each test has its own data folder for
// script, identity and order ledger; a script is written there before the host starts, and a
// second host over the same folder stands for a restart. One test uses the order ledger alone,
// without a host.
struct Sink : PlatformHostSink {
    struct Result {
        int code;
        std::string message;
    };
    void CCCallback(const std::string& iMessage) override {
        auto dict = PlatformBridge::stringToDictionary(iMessage);
        EXPECT_EQ(dict["class"], PlatformSdk::PLATFORM_CLASSNAME);
        // The text travels under the key "massage"; the spelling is part of the message format and
        // has to match the sender's.
        results.push_back({std::stoi(dict["code"]), dict["massage"]});
    }
    void AdStatus(const std::string& iStatus) override { ads.push_back(iStatus); }
    std::vector<int> Codes() const {
        std::vector<int> out;
        for (const Result& r : results) {
            out.push_back(r.code);
        }
        return out;
    }
    std::vector<Result> results;
    std::vector<std::string> ads;
};

// Arguments reach Invoke as host objects, and this makes one that carries plain text.
HostObject Text(const std::string& iText) {
    HostObject out;
    out.text = iText;
    return out;
}

class DesktopSdkHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The variable wins over the data folder, so one inherited from the shell would replace
        // the script a test writes.
        unsetenv(DesktopSdkHost::kScriptEnv);
        // Process id and test name keep parallel runs out of each other's folders.
        dir = fs::temp_directory_path() /
              ("hx-sdkhost-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        unsetenv(DesktopSdkHost::kScriptEnv);
        fs::remove_all(dir);
    }
    // A host over the data folder, connected (which runs its init) and its init answers read.
    std::unique_ptr<DesktopSdkHost> Start(Sink& ioSink) {
        // The host keeps the sink's address, so the sink has to outlive it; the tests declare the
        // sink first for that reason. One second is longer than the delay of the init answers used
        // here.
        auto host = std::make_unique<DesktopSdkHost>(dir);
        host->Connect(&ioSink);
        Pump(*host, 1.0);
        return host;
    }
    void Pump(DesktopSdkHost& ioHost, double iSeconds) {
        // The host is given an absolute time, not a difference. The clock goes on across restarts
        // within a test, and adding 0 pumps again at the same moment.
        now += iSeconds;
        ioHost.Pump(now);
    }
    // The order goes as JSON text in the second argument. The order id "restore" asks for an
    // earlier purchase instead of making a new one.
    void Pay(DesktopSdkHost& ioHost, const std::string& iOrderId, const std::string& iProduct) {
        engine::json::Document order = engine::json::Document::object();
        order["order_id"] = iOrderId;
        order["product_id"] = iProduct;
        ioHost.Invoke(PlatformSdk::PLATFORM_CLASSNAME, "callFunction",
                      {Text("googleplay_pay"), Text(engine::json::JsonText::Write(order))});
    }
    void WriteScript(const fs::path& iPath, const std::string& iText) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a host reads it.
        std::ofstream(iPath) << iText;
    }
    fs::path dir;
    double now = 0.0;
};

TEST_F(DesktopSdkHostTest, WithoutAScriptEveryCallSucceedsOnALaterPumpAfterTheDelay) {
    Sink sink;
    auto host = Start(sink);
    // Init: success, then the game service signs in and has no cloud save.
    EXPECT_EQ(sink.Codes(), (std::vector<int>{100, 12400, 12403}));
    // The answers to init are dropped so that the codes below belong to the login alone.
    sink.results.clear();
    host->Invoke(PlatformSdk::PLATFORM_CLASSNAME, "login", {});
    EXPECT_TRUE(sink.results.empty());  // never from inside the call
    Pump(*host, 0.0);
    EXPECT_TRUE(sink.results.empty());  // not before its delay
    Pump(*host, DesktopSdkHost::kDefaultDelay);
    ASSERT_EQ(sink.Codes(), std::vector<int>{102});
    engine::json::Document login;
    ASSERT_TRUE(engine::json::JsonText::Parse(sink.results[0].message, login));
    for (const char* key : {"platform_name", "gid", "username", "headimgurl"}) {
        EXPECT_TRUE(login.contains(key)) << key;
    }
    EXPECT_EQ(host->Invoke(PlatformSdk::PLATFORM_CLASSNAME, "isLogined", {}), "true");
    // The local test identity stays the same across starts.
    const std::string gid = login["gid"].get<std::string>();
    // The first host is gone before the second opens the same folder, as in a real restart.
    host.reset();
    Sink again;
    auto second = Start(again);
    second->Invoke(PlatformSdk::PLATFORM_CLASSNAME, "login", {});
    Pump(*second, 1.0);
    // Finding the earlier id in the new answer shows that it was kept in the folder and not made
    // anew.
    EXPECT_NE(again.results.back().message.find(gid), std::string::npos);
}

TEST_F(DesktopSdkHostTest, ActivityQueriesKeepTheUuidAndAnswerTheAppIdPlaceholder) {
    Sink sink;
    auto host = Start(sink);
    EXPECT_EQ(host->Invoke("currentActivity", "getAppId", {}), DesktopSdkHost::kAppId);
    EXPECT_EQ(std::string(DesktopSdkHost::kAppId).size(), 6u);
    host->Invoke("currentActivity", "setUuid", {Text("user-77")});
    EXPECT_EQ(host->Uuid(), "user-77");
    // Handing over a uuid is not a login.
    EXPECT_EQ(host->Invoke(PlatformSdk::PLATFORM_CLASSNAME, "isLogined", {}), "false");
    EXPECT_EQ(host->Invoke(PlatformSdk::PLATFORM_CLASSNAME, "isSupportFunction",
                           {Text("googleplay_pay")}),
              "true");
    EXPECT_EQ(host->Invoke(PlatformSdk::PLATFORM_CLASSNAME, "isSupportFunction", {Text("logout")}),
              "false");
}

TEST_F(DesktopSdkHostTest, TheScriptAnswersEachKindInOrderAndItsLastAnswerRepeats) {
    // An answer may be a list, a single word or an object with its own delay. A single word serves
    // every call of its kind.
    WriteScript(dir / DesktopSdkHost::kScriptFile, R"({"delay": 0.5,
        "answers": {"login": ["cancel", "fail", {"result": "success", "delay": 2}],
                    "share": "cancel", "interstitial": "notReady"}})");
    Sink sink;
    auto host = Start(sink);
    sink.results.clear();
    // All four calls are made at the same moment and take their answers in call order: cancel,
    // fail, the slow success, and that success again because the list has run out. The first two
    // are due after 0.5 seconds, the others after 2, which is 0.5 + 1.5.
    for (int i = 0; i < 4; ++i) {
        host->Invoke(PlatformSdk::PLATFORM_CLASSNAME, "login", {});
    }
    Pump(*host, 0.5);
    EXPECT_EQ(sink.Codes(), (std::vector<int>{106, 105}));  // the script's delay
    Pump(*host, 1.5);
    EXPECT_EQ(sink.Codes(), (std::vector<int>{106, 105, 102, 102}));  // the answer's own delay
    sink.results.clear();
    host->Invoke(PlatformSdk::PLATFORM_CLASSNAME, "callFunction",
                 {Text("facebook_share"), Text("4"), Text("https://x"), Text("t")});
    host->Invoke("currentActivity", "qeladmob_show_interstitial_ad", {});
    Pump(*host, 1.0);
    EXPECT_EQ(sink.Codes(), (std::vector<int>{2113, 12306}));
}

TEST_F(DesktopSdkHostTest, TheScriptGivesTheLoginIdentityAndTheCloudSave) {
    // The script gives no gid, so the local one must still be filled in beside the scripted name
    // and platform.
    WriteScript(dir / DesktopSdkHost::kScriptFile,
                R"({"identity": {"username": "Ann", "platform_name": "facebook"},
                    "cloudSave": "{\"PlayerDataInfo\":{}}"})");
    Sink sink;
    auto host = Start(sink);
    // With a cloud save in the script the third answer is 12402, where a start without one ends
    // with 12403.
    ASSERT_EQ(sink.Codes(), (std::vector<int>{100, 12400, 12402}));
    // The save arrives as the plain text of the JSON string, with its escapes resolved.
    EXPECT_EQ(sink.results[2].message, R"({"PlayerDataInfo":{}})");
    sink.results.clear();
    host->Invoke(PlatformSdk::PLATFORM_CLASSNAME, "login", {});
    host->Invoke("currentActivity", "apple_login", {});
    Pump(*host, 1.0);
    // The two logins answer with different codes, 102 and 117, in the order they were called.
    ASSERT_EQ(sink.Codes(), (std::vector<int>{102, 117}));
    engine::json::Document login;
    ASSERT_TRUE(engine::json::JsonText::Parse(sink.results[0].message, login));
    EXPECT_EQ(login["username"], "Ann");
    EXPECT_EQ(login["platform_name"], "facebook");
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix.
    EXPECT_EQ(login["gid"].get<std::string>().rfind("local-", 0), 0u);
    // Logged out: the host says so, and the user id goes.
    host->Invoke("currentActivity", "facebook_logout", {});
    Pump(*host, 1.0);
    EXPECT_EQ(sink.Codes().back(), 107);
    EXPECT_EQ(host->Invoke(PlatformSdk::PLATFORM_CLASSNAME, "getUserId", {}), "");
}

TEST_F(DesktopSdkHostTest, TheEnvironmentNamesTheScriptBeforeTheDataFolder) {
    EXPECT_EQ(DesktopSdkHost::ScriptPath(dir), dir / "sdk-host.json");
    // The file does not have the default name, so only the variable can lead the host to it.
    WriteScript(dir / "mine.json", R"({"answers": {"init": "fail"}})");
    setenv(DesktopSdkHost::kScriptEnv, (dir / "mine.json").c_str(), 1);
    EXPECT_EQ(DesktopSdkHost::ScriptPath(dir), dir / "mine.json");
    Sink sink;
    auto host = Start(sink);
    EXPECT_EQ(sink.Codes().front(), 101);
}

TEST_F(DesktopSdkHostTest, AnUnreadableScriptOrUnknownAnswersSayOneLineAndKeepTheDefaults) {
    // Each script is bad in another way: not JSON, words that are no known answer or kind, and a
    // negative delay. The second has two mistakes but must still give one line that names both.
    const struct {
        const char* script;
        const char* line;
    } cases[] = {
        {"{not json", "not a JSON object"},
        {R"({"answers": {"pay": "maybe", "dance": "success"}})", "unknown answers (pay, dance)"},
        {R"({"delay": -3})", "unknown answers (delay)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        WriteScript(dir / DesktopSdkHost::kScriptFile, c.script);
        engine::LogCapture log;
        Sink sink;
        auto host = Start(sink);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "[DesktopSdkHost]"), 1);
        EXPECT_TRUE(log.Contains(c.line));
        sink.results.clear();
        // The ledger in the folder outlives each host and takes an order id only once. The clock
        // makes the ids differ: it stands at 1, 3 and 5 seconds in the three cases. A fixed id
        // would be refused from the second case on.
        Pay(*host, "ORD-" + std::to_string(now), "1001");
        Pump(*host, 1.0);
        // Success within one second shows both defaults at work: "maybe" did not become the
        // answer, and the delay of -3 was not taken over.
        EXPECT_EQ(sink.Codes(), std::vector<int>{200});
    }
}

TEST_F(DesktopSdkHostTest, TheStoreRecordsOrdersAndHandsOverPaidUnconsumedOnesAfterARestart) {
    // The four answers go to A1 to A4 in turn. The repeated A1 is refused with 201 although the
    // script's last answer is a success, so the ledger decides before the script does.
    WriteScript(dir / DesktopSdkHost::kScriptFile,
                R"({"answers": {"pay": ["success", "cancel", "fail", "success"]}})");
    Sink sink;
    auto host = Start(sink);
    sink.results.clear();
    Pay(*host, "A1", "1003");
    Pay(*host, "A2", "1001");
    Pay(*host, "A3", "1001");
    Pay(*host, "A4", "2001");
    Pay(*host, "A1", "1003");  // an order id is used once
    Pump(*host, 1.0);
    EXPECT_EQ(sink.Codes(), (std::vector<int>{200, 202, 201, 200, 201}));
    EXPECT_EQ(sink.results[0].message, R"({"order_id":"A1","sku":"1003"})");
    // The reference points into the host and must not be used after the host is reset below.
    OrderLedger& ledger = host->Ledger();
    EXPECT_EQ(ledger.Find("A1")->state, OrderLedger::State::Paid);
    EXPECT_FALSE(ledger.Find("A2").has_value());  // a cancelled order is dropped
    host->Invoke(PlatformSdk::PLATFORM_CLASSNAME, "callFunction",
                 {Text("consumeAsync"), Text("A1")});
    // Consuming takes effect inside the call; no pump is needed before the ledger shows it.
    EXPECT_EQ(ledger.Find("A1")->state, OrderLedger::State::Consumed);
    // The game stopped before it consumed A4: the next start hands it over again, once per
    // init, and nothing consumed.
    host.reset();
    Sink next;
    auto second = Start(next);
    // The open order comes right after the init success and before the game service's answers.
    // Only A4 qualifies: A1 is consumed, A2 was cancelled and A3 failed.
    EXPECT_EQ(next.Codes(), (std::vector<int>{100, 200, 12400, 12403}));
    EXPECT_EQ(next.results[1].message, R"({"order_id":"A4","sku":"2001"})");
    // A restore finds the last bought order of the product; nothing bought: failure.
    next.results.clear();
    Pay(*second, "restore", "2001");
    Pay(*second, "restore", "1006");
    Pump(*second, 1.0);
    // Product 2001 leads back to A4, while 1006 was never bought and gives 201.
    EXPECT_EQ(next.Codes(), (std::vector<int>{200, 201}));
    EXPECT_EQ(next.results[0].message, R"({"order_id":"A4","sku":"2001"})");
}

TEST_F(DesktopSdkHostTest, WithoutItsLedgerTheStoreRefusesEveryPurchase) {
    // SQLite can't open a folder as its database file, and this fails whatever rights the user
    // running the tests has.
    fs::create_directories(dir / DesktopSdkHost::kLedgerFile);  // a folder where the file goes
    engine::LogCapture log;
    Sink sink;
    auto host = Start(sink);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "the order ledger cannot be opened"), 1);
    sink.results.clear();
    Pay(*host, "B1", "1001");
    Pump(*host, 1.0);
    // The purchase is still answered, with a failure and its reason, so the caller is not left
    // waiting.
    ASSERT_EQ(sink.Codes(), std::vector<int>{201});
    EXPECT_EQ(sink.results[0].message, "the store's ledger cannot be used");
}

TEST_F(DesktopSdkHostTest, OrderTextsAreStoredAsTheyAreNeverAsSql) {
    OrderLedger ledger;
    std::string error;
    ASSERT_TRUE(ledger.Open(dir / "ledger.sqlite3", &error)) << error;
    // Pasted into a statement, the quote would end the literal and the rest would run as SQL.
    // Bound as a value, the text comes back unchanged, and the later calls find the table still
    // there.
    const std::string hostile = "x'); DROP TABLE orders; --";
    EXPECT_TRUE(ledger.AddPending(hostile, "10'01"));
    // The id alone has to be unique; another product does not make it a new order.
    EXPECT_FALSE(ledger.AddPending(hostile, "1001"));
    // An order moves from pending to paid to consumed, and each step succeeds once and only from
    // the state before it. A false result therefore also covers an unknown id or a step already
    // taken.
    EXPECT_TRUE(ledger.MarkPaid(hostile));
    EXPECT_FALSE(ledger.MarkPaid(hostile));  // paid once
    EXPECT_FALSE(ledger.Consume("unknown"));
    EXPECT_EQ(ledger.PaidUnconsumed().size(), 1u);
    EXPECT_EQ(ledger.PaidUnconsumed()[0].productId, "10'01");
    EXPECT_TRUE(ledger.Consume(hostile));
    EXPECT_FALSE(ledger.Consume(hostile));  // consumed once
    EXPECT_TRUE(ledger.PaidUnconsumed().empty());
    // Consumed orders still count as bought, which is what lets a restore find them.
    EXPECT_EQ(ledger.LastBought("10'01")->orderId, hostile);
    EXPECT_FALSE(ledger.DropPending(hostile));  // only a pending order is dropped
}

TEST_F(DesktopSdkHostTest, RewardedAdsTellTheBridgeAndTheAdListener) {
    WriteScript(dir / DesktopSdkHost::kScriptFile,
                R"({"answers": {"rewardAd": ["success", "skip", "notReady"]}})");
    Sink sink;
    auto host = Start(sink);
    // Each show reports twice, as codes for the bridge and as status words for the ad listener.
    // Only the watched video sends "reward" before "close"; a skipped one sends "skip" alone, and
    // one that is not ready ends with "loadError".
    const struct {
        std::vector<int> codes;
        std::vector<std::string> ads;
    } shows[] = {{{12309, 12312, 12310}, {"reward", "close"}},
                 {{12309, 12310}, {"skip"}},
                 {{12314}, {"loadError"}}};
    for (const auto& show : shows) {
        // Both lists are emptied before each show because the sink goes on collecting for as long
        // as the host lives.
        sink.results.clear();
        sink.ads.clear();
        host->Invoke("currentActivity", "showAd", {});
        Pump(*host, 1.0);
        EXPECT_EQ(sink.Codes(), show.codes);
        EXPECT_EQ(sink.ads, show.ads);
    }
    // Requests and readiness.
    sink.results.clear();
    host->Invoke(PlatformSdk::PLATFORM_CLASSNAME, "callFunction",
                 {Text("qeladmob_request_reward_ad"), Text("unit")});
    host->Invoke("currentActivity", "qeladmob_is_interstitial_ad_ready", {});
    // The two calls are of different kinds, but both are answered through the same queue and in
    // call order.
    Pump(*host, 1.0);
    EXPECT_EQ(sink.Codes(), (std::vector<int>{12307, 12305}));
}

TEST_F(DesktopSdkHostTest, ADisconnectedHostDeliversNothing) {
    Sink sink;
    auto host = Start(sink);
    sink.results.clear();
    host->Invoke(PlatformSdk::PLATFORM_CLASSNAME, "login", {});
    // The login is already waiting when the sink is taken away.
    host->Connect(nullptr);
    Pump(*host, 1.0);
    EXPECT_TRUE(sink.results.empty());
    // The waiting answer is dropped, not held back for a sink that connects later.
    EXPECT_EQ(host->Waiting(), 0u);
}

}  // namespace
}  // namespace hx::testing
