// The maker SDK bridge: result texts split into pairs (with the host's encoding of '%', '&' and
// '='), the platform SDK's filter on class and code, host calls by name with their argument
// conversion, and logs that never carry the values.
#include "platform/PlatformBridge.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "RecordingHost.h"
#include "engine/base/Log.h"
#include "platform/PaymentInterface.h"
#include "platform/PlatformSdk.h"
#include "platform/UserInterface.h"
#include "tests/core/SceneFrames.h"

namespace hx::testing {
namespace {

using Dict = std::map<std::string, std::string>;

// Keeps the results in arrival order instead of the latest one alone, so a test can tell a dropped
// result from one delivered twice.
class Listener : public PlatformSdkListener {
  public:
    void onCallBack(int iCode, const std::string& iMsg) override {
        results.emplace_back(iCode, iMsg);
    }
    std::vector<std::pair<int, std::string>> results;
};

// Runs each test against a real bridge and a recording host. A result travels from the host's sink
// through the bridge, which splits the text into pairs, to the PlatformSdk, which filters on class
// and code, and from there to the listener. Calls go the other way and end in host.calls.
class PlatformBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The reset comes first, so the host is set on, and the pointer below is taken from, a
        // bridge without state from an earlier test.
        PlatformBridge::ResetForTests();
        PlatformBridge::SetHost(&host);
        bridge = PlatformBridge::Instance();
        ASSERT_NE(bridge, nullptr);
        sdk.setListener(&listener);
        sdk.init();
    }
    void TearDown() override {
        // The bridge was given a plain pointer to sdk, a member of this fixture, so it has to be
        // taken out before the fixture is destroyed. It also has to happen before ResetForTests,
        // while the bridge pointer is still the one fetched in SetUp.
        bridge->removeCallback(&sdk);
        PlatformBridge::SetHost(nullptr);
        PlatformBridge::ResetForTests();
        sdk.setListener(nullptr);
    }
    SceneFrames frames;
    RecordingHost host;
    Listener listener;
    PlatformSdk sdk;
    PlatformBridge* bridge = nullptr;
};

TEST(PlatformBridgeText, PairsJoinAndSplitBothWays) {
    EXPECT_EQ(PlatformBridge::dictionaryToString({{"a", "1"}, {"b", "2"}}), "a==1&&b==2");
    EXPECT_EQ(PlatformBridge::stringToDictionary("a==1&&b==2"), (Dict{{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(PlatformBridge::dictionaryToString({}), "");
    const struct {
        const char* text;
        Dict dict;
    } cases[] = {
        {"", {}},
        {"novalue&&k==v", {{"k", "v"}}},                         // a part without "==" is ignored
        {"k==first&&k==second", {{"k", "first"}}},               // a repeated key is ignored
        {"k==a==b", {{"k", "a==b"}}},                            // split at the first "=="
        {"k==&&==v", {{"k", ""}, {"", "v"}}},                    // empty keys and values are pairs
        {"k==100%&&j==%zz%4", {{"k", "100%"}, {"j", "%zz%4"}}},  // no escape: kept as sent
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PlatformBridge::stringToDictionary(c.text), c.dict);
    }
}

TEST(PlatformBridgeText, AMessageHoldingTheSeparatorsSurvivesTheHostsEncoding) {
    // The message holds both separators and a literal "%25". The percent sign has to be encoded as
    // well: otherwise decoding would turn "50%25" into "50%" and the text would not come back as
    // it was sent.
    const std::string message = R"({"note":"a&&b==c","pct":"50%25 & 3=3"})";
    const std::string text =
        PlatformBridge::dictionaryToString({{"class", "x"}, {"code", "200"}, {"massage", message}});
    // Left as it is, the "&&" would end the massage value after the letter a and start a new pair
    // with key b.
    EXPECT_EQ(text.find("a&&b"), std::string::npos);
    const Dict dict = PlatformBridge::stringToDictionary(text);
    EXPECT_EQ(dict.at("massage"), message);
    EXPECT_EQ(dict.at("code"), "200");
}

TEST(PlatformBridgeText, JsonObjectsOfTextsReadAsMaps) {
    // The number under "n" is left out, not converted to "2": the map takes text values and skips
    // the rest.
    EXPECT_EQ(PlatformBridge::stringToDic(R"({"a":"1","n":2,"b":"x"})"),
              (Dict{{"a", "1"}, {"b", "x"}}));
    EXPECT_TRUE(PlatformBridge::stringToDic("").empty());
    EXPECT_TRUE(PlatformBridge::stringToDic("[1,2]").empty());
    EXPECT_TRUE(PlatformBridge::stringToDic("not json").empty());
}

TEST(PlatformBridgeText, ArgumentsBecomeHostStringsAndMaps) {
    // A default-made argument stands for no value and reaches the host as empty text, not as an
    // empty map.
    const HostObject none = PlatformBridge::toAndroidObject(BridgeArg{});
    EXPECT_FALSE(none.isMap);
    EXPECT_EQ(none.text, "");
    EXPECT_EQ(PlatformBridge::toAndroidObject(BridgeArg(std::string("t"))).text, "t");
    const HostObject map =
        PlatformBridge::toAndroidObject(BridgeArg(BridgeMap{{"z", "1"}, {"a", "2"}}));
    ASSERT_TRUE(map.isMap);
    EXPECT_EQ(map.map, (BridgeMap{{"z", "1"}, {"a", "2"}}));  // in the map's order
}

TEST_F(PlatformBridgeTest, AResultOfTheExecutorReachesTheListenerWhole) {
    const std::string json = R"({"order_id":"ORDHX1","sku":"1003"})";
    host.Result(200, json);
    ASSERT_EQ(listener.results.size(), 1u);
    EXPECT_EQ(listener.results[0], std::make_pair(200, json));
}

TEST_F(PlatformBridgeTest, ResultsWithoutClassOfAnotherClassOrWithABadCodeAreDroppedWithOneLine) {
    // The codes cover different ways of being bad: "2x0" starts with a digit, so a parser that
    // stops at the first bad character would read 2; an empty code and a missing one must not pass
    // as 0; 99999999999999 does not fit a 32-bit int.
    const std::string cases[] = {
        "code==200&&massage=={}",
        "class==other.Executor&&code==200&&massage=={}",
        "class==" + PlatformSdk::PLATFORM_CLASSNAME + "&&code==2x0&&massage=={}",
        "class==" + PlatformSdk::PLATFORM_CLASSNAME + "&&code==&&massage=={}",
        "class==" + PlatformSdk::PLATFORM_CLASSNAME + "&&massage=={}",
        "class==" + PlatformSdk::PLATFORM_CLASSNAME + "&&code==99999999999999&&massage=={}",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        engine::LogCapture log;
        // The text goes straight to the sink because host.Result is given a numeric code and could
        // not carry "2x0".
        host.sink->CCCallback(text);
        EXPECT_TRUE(listener.results.empty());
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[PlatformSdk]"), 1);
    }
}

TEST_F(PlatformBridgeTest, LogsNameClassCodeAndKeysButNeverTheValues) {
    engine::LogCapture log;
    // Both directions are logged, so both are tried: a result coming in with personal values, and
    // a call going out with an order id in its map argument.
    host.Result(102, R"({"gid":"secret-gid-42","username":"Ann"})");
    bridge->invoke(PlatformSdk::PLATFORM_CLASSNAME, "payForProduct",
                   {BridgeArg(BridgeMap{{"order_id", "ORD-secret-7"}})});
    EXPECT_TRUE(log.Contains("code 102"));
    EXPECT_TRUE(log.Contains("massage"));
    EXPECT_TRUE(log.Contains("key:order_id"));
    for (const char* secret : {"secret-gid-42", "Ann", "ORD-secret-7"}) {
        EXPECT_FALSE(log.Contains(secret)) << secret;
    }
}

TEST_F(PlatformBridgeTest, UserInterfaceCallsTheHostByName) {
    UserInterface& ui = UserInterface::getInstance();
    const struct {
        const char* answer;
        // The comparison is exact: other capitals, a trailing space or "1" all count as not logged
        // in.
        bool logined;
    } answers[] = {{"true", true}, {"TRUE", false}, {"true ", false}, {"", false}, {"1", false}};
    for (const auto& a : answers) {
        host.answers["isLogined"] = a.answer;
        EXPECT_EQ(ui.isLogined(), a.logined) << a.answer;
    }
    // The isLogined queries above were recorded too; without clearing them the count of three
    // calls and the indexes below would be off.
    host.calls.clear();
    ui.login();
    ui.callFunction("facebook_logout");
    ui.callFunction("facebook_share", {"4", "https://x", "hi"});
    ASSERT_EQ(host.calls.size(), 3u);
    EXPECT_EQ(host.calls[0].className, PlatformSdk::PLATFORM_CLASSNAME);
    EXPECT_EQ(host.calls[0].method, "login");
    // callFunction addresses the host under "currentActivity", while login goes to the platform
    // class.
    EXPECT_EQ(host.calls[1].className, "currentActivity");
    EXPECT_EQ(host.calls[1].method, "facebook_logout");
    // Functions returns one list of arguments per call of that name, hence the nested vector for a
    // single share.
    EXPECT_EQ(host.Functions("facebook_share"),
              (std::vector<std::vector<std::string>>{{"4", "https://x", "hi"}}));
    host.answers["isSupportFunction"] = "true";
    EXPECT_TRUE(ui.isSupportFunction("logout"));
    EXPECT_EQ(host.calls.back().args.at(0).text, "logout");
    // An empty dictionary becomes empty text, not "{}".
    EXPECT_EQ(UserInterface::SerializeDictionaryToJsonString({}), "");
    EXPECT_EQ(UserInterface::SerializeDictionaryToJsonString({{"a", "1"}}), R"({"a":"1"})");
    PaymentInterface::getInstance().payForProduct({{"order_id", "1"}, {"product_id", "2"}});
    ASSERT_EQ(host.calls.back().method, "payForProduct");
    // The product's fields travel as one map argument, not as one argument per field.
    EXPECT_TRUE(host.calls.back().args.at(0).isMap);
    host.answers["getPlatformName"] = "Test host";
    EXPECT_EQ(sdk.getPlatformName(), "Test host");
}

TEST_F(PlatformBridgeTest, WithoutAHostCallsAnswerNothing) {
    PlatformBridge::SetHost(nullptr);
    // The recording host would say "true" if the call still reached it, so the empty answer and
    // the false below show that the call stopped at the bridge.
    host.answers["isLogined"] = "true";
    EXPECT_EQ(bridge->invoke(PlatformSdk::PLATFORM_CLASSNAME, "isLogined", {}), "");
    EXPECT_FALSE(UserInterface::getInstance().isLogined());
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(host.sink, nullptr);  // the host was disconnected when it was taken away
}

TEST_F(PlatformBridgeTest, CallbacksRegisterOnceAndRemove) {
    class Counter : public IPlatformCallback {
      public:
        void onCallback(const Dict&) override { ++count; }
        int count = 0;
    } counter;
    bridge->addCallback(&counter);
    bridge->addCallback(&counter);
    // A null callback must not disturb those already registered: the counter and the sdk both get
    // the next result.
    bridge->setCallback(nullptr);  // logs only
    host.Result(100, "");
    // Added twice but called once per result; a second entry would make this 2.
    EXPECT_EQ(counter.count, 1);
    bridge->removeCallback(&counter);
    host.Result(100, "");
    EXPECT_EQ(counter.count, 1);
    // Two results were sent, and the sdk passed on both: removing the counter left the other
    // callback registered.
    EXPECT_EQ(listener.results.size(), 2u);
}

}  // namespace
}  // namespace hx::testing
