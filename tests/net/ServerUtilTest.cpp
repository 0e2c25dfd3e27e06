/*
 * Drives the game's server client against a scripted loopback server and checks both ends: the
 * requests that arrived, and the callbacks, log lines and error reports they led to. A test
 * usually sets the answers, starts an exchange, steps the frame loop until the awaited request or
 * callback shows up, lets the rest settle with Quiet() and only then asserts. The client keeps its
 * user id, token and address in static state, so tests that need a fresh client call Reset() and
 * set the address again. Table-driven tests clear the recorded requests or reports between cases,
 * because their waits and counts start from zero.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "core/NativeSupport.h"
#include "core/SaveNotice.h"
#include "data/const/ConstValue.h"
#include "engine/json/JsonText.h"
#include "server/GameServer.h"
#include "tests/net/LocalGameServer.h"
#include "tests/net/NetFixture.h"

namespace hx::testing {
namespace {

using engine::json::Document;

// Adds a ready-made login and a filter over the recorded requests to the shared network fixture.
// Tests that need only a user id assign ServerUtil::userId directly; LogIn is for those that also
// need the token and the follow-up requests.
class ServerUtilTest : public NetFixture {
  protected:
    // A successful login reply for the user, with the reward ids given.
    static std::string LoginReply(const std::string& user,
                                  const std::vector<std::string>& rewards = {}) {
        // Created as an array, so a login without rewards sends "reward":[] and not a null.
        Document reward = Document::array();
        for (const std::string& id : rewards) {
            reward.push_back({{"id", id}, {"value", "1"}, {"type", "1"}});
        }
        // The user id stands in both "user" and "force_data", and the token is derived from it:
        // user "41" gets "tok-41", which the tests expect back as the header "Bearer tok-41".
        Document reply = {
            {"code", 0},
            {"msg", "ok"},
            {"data",
             {{"user", {{"user_id", user}, {"platform_uid", "puid-7"}}},
              {"force_data", {{"user_id", user}, {"app_id", 2064}, {"reward", reward}}},
              {"server_time", 1700000000},
              {"reset_time", 1700006400},
              {"token", "tok-" + user}}}};
        return reply.dump();
    }
    // Logs in through a script that answers the login and anything else with code 0.
    void LogIn(const std::string& user, const std::vector<std::string>& rewards = {}) {
        // Built once and captured by value: the server keeps the script after this method has
        // returned, so it must not refer to the method's locals or parameters.
        const std::string login = LoginReply(user, rewards);
        server.SetScript([login](const ScriptedServer::Received& got) {
            if (got.path == "user/login") {
                return ScriptedServer::Reply{200, login};
            }
            // The event list needs a body with data. The plain {"code":0,"msg":"ok"} below would
            // count as a malformed event reply and add an error report to whatever the test is
            // looking at.
            if (got.path == "event/getEventListComplex") {
                return ScriptedServer::Reply{
                    200, R"({"code":0,"data":{"event_list":[],"receive_rank_reward":[]}})"};
            }
            return ScriptedServer::Reply{200, R"({"code":0,"msg":"ok"})"};
        });
        bool done = false;
        ServerUtil::Login([&](const ResUserLoginData& reply) {
            // The completion stores the id itself, since requests made after the login read it
            // from ServerUtil::userId.
            ServerUtil::userId = reply.data.user.user_id;
            done = true;
        });
        ASSERT_TRUE(Step([&] { return done; }));
        // The login sets off a chain of further requests. Waiting here until they are through lets
        // the caller count them, or clear them, without late arrivals.
        Quiet();
    }
    // Returns copies in order of arrival, so the result stays valid after server.Clear(). Paths
    // are compared exactly: the config request is found only as "public/config ", with its
    // trailing space.
    std::vector<ScriptedServer::Received> Posted(const std::string& path) const {
        std::vector<ScriptedServer::Received> found;
        for (const auto& got : server.Requests()) {
            if (got.path == path) {
                found.push_back(got);
            }
        }
        return found;
    }
};

// The fixture's server is running but the client has no address for it. Login then drops its
// completion, while the mole gift choice still calls back with false; "chosen" starts as true so
// that only the callback can make it false.
TEST_F(ServerUtilTest, WithoutAServerEveryExchangeFailsAtOnceAndTheGameGoesOn) {
    ServerUtil::Reset();  // no address known
    engine::LogCapture capture;
    bool called = false, chosen = true;
    ServerUtil::Login([&](const ResUserLoginData&) { called = true; });
    ServerUtil::ChooseMoleGift(0, 1, "9", [&](bool ok) { chosen = ok; });
    Quiet();
    // Five more frames, about 0.17 s of game time, show that the frame loop still runs after the
    // failed exchanges.
    for (int i = 0; i < 5; ++i) {
        app->Step(1.0 / 30.0);
    }
    EXPECT_FALSE(called);
    EXPECT_FALSE(chosen);
    EXPECT_TRUE(ServerUtil::userId.empty());
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "回复报文非Json字符串!(API:user/login"), 1);
}

TEST_F(ServerUtilTest, TheServerAddressMustBeUsable) {
    struct Case {
        const char* url;
        const char* base;  // nullptr: refused
    } cases[] = {
        {"http://127.0.0.1:8640", "http://127.0.0.1:8640/"},
        {"http://localhost:1/api/", "http://localhost:1/api/"},
        {"http://[::1]:9000", "http://[::1]:9000/"},
        {"https://game.example.org", "https://game.example.org/"},
        {"HTTPS://game.example.org:443/v1", "HTTPS://game.example.org:443/v1/"},
        {"http://game.example.org/", nullptr},  // plain http off this machine
        {"http://10.0.0.8:8640/", nullptr},
        {"ftp://127.0.0.1/", nullptr},
        {"127.0.0.1:8640", nullptr},
        {"http://", nullptr},
        {"http://127.0.0.1:/", nullptr},
        {"http://127.0.0.1:70000/", nullptr},
        {"http://127.0.0.1:80x/", nullptr},
        {"http://127.0.0.1/a b", nullptr},
        {"http://127.0.0.1/?q=1", nullptr},
        {"http://user@127.0.0.1/", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        // Without the reset, a refused address could leave the host of the case before in place
        // and the check for an empty host would fail.
        ServerUtil::Reset();
        std::string error;
        const bool ok = ServerUtil::SetServer(c.url, &error);
        EXPECT_EQ(ok, c.base != nullptr) << c.url << ": " << error;
        if (c.base != nullptr) {
            EXPECT_EQ(ServerUtil::host, c.base);
            EXPECT_EQ(ServerUtil::host_fb, c.base);
        } else {
            EXPECT_TRUE(ServerUtil::host.empty()) << c.url;
            EXPECT_FALSE(error.empty());
        }
    }
    // The debug flag picks the debug address.
    ServerUtil::Reset();
    // These fields are assigned directly, so nothing is validated here; RefreshHost() then chooses
    // between the two by the debug flag.
    ServerUtil::host_release = "https://a/";
    ServerUtil::host_debug = "https://b/";
    ServerUtil::bIsDebug = true;
    ServerUtil::RefreshHost();
    EXPECT_EQ(ServerUtil::host, "https://b/");
    // The space at the end of the path is part of the name. It travels as %20, and the scripted
    // server decodes it, which is why the tests look for "public/config " there.
    EXPECT_EQ(ServerUtil::GameUrl("public/config "), "https://b/public/config%20");
}

// Only a JSON object with code 0 and a text user id completes the login. A missing code, a numeric
// id, data of the wrong type and a body that is not JSON all leave the completion unrun.
TEST_F(ServerUtilTest, LoginReplies) {
    struct Case {
        std::string reply;
        const char* expected;  // nullptr: the completion is not run
    } cases[] = {
        {LoginReply("abc"), "abc"},
        {R"({"code":0,"data":{"user":{"user_id":"77"}}})", "77"},
        {R"({"code":103,"msg":"no","data":{"user":{"user_id":"abc"}}})", nullptr},
        {R"({"data":{"user":{"user_id":"abc"}}})", nullptr},        // no code is no success
        {R"({"code":0,"data":{"user":{"user_id":77}}})", nullptr},  // mistyped
        {R"({"code":0,"data":"nope"})", nullptr},
        {"[]", nullptr},
        {"null", nullptr},
        {"", nullptr},
        {"<html><body>502 Bad Gateway</body></html>", nullptr},
    };
    for (const Case& c : cases) {
        ServerUtil::userId.clear();
        AnswerAll(c.reply);
        reports.clear();
        engine::LogCapture log;
        std::string got;
        bool called = false;
        ServerUtil::Login([&](const ResUserLoginData& data) {
            called = true;
            got = data.data.user.user_id;
        });
        // Waits for the request and not for the completion, which most cases never run. Quiet()
        // then gives a wrongly run completion the time to show itself.
        ASSERT_TRUE(Step([&] { return server.Count("user/login") > 0; }));
        Quiet();
        EXPECT_EQ(called, c.expected != nullptr) << c.reply;
        if (c.expected != nullptr) {
            EXPECT_EQ(got, c.expected);
        }
        server.Clear();
    }
}

TEST_F(ServerUtilTest, TheLoginSendsTheInstallKeyAndTheFollowUpsCarryIdAndToken) {
    LogIn("41");
    const auto login = Posted("user/login");
    ASSERT_EQ(login.size(), 1u);
    Document body = Document::parse(login[0].body);
    EXPECT_EQ(body["app_id"], ServerUtil::appId);
    EXPECT_EQ(body["user_id"], "");
    EXPECT_EQ(body["nickname"], "Tess");
    EXPECT_EQ(body["avatar"], "Avatar/avatar_icon_1");
    EXPECT_EQ(body["platform"], "guest");
    // The desktop has no push messages: the login sends the token placeholder.
    EXPECT_EQ(body["fcm_token"], NativeSupport::kTokenPlaceholder);
    // The install key and the token take turns: the login carries the 32-character key and no
    // authorization, and the follow-ups carry the bearer token and no key.
    EXPECT_EQ(login[0].installKey.size(), 32u);
    EXPECT_TRUE(login[0].authorization.empty());
    // Every follow-up once, after the login, with the new id and the token.
    const char* followUps[] = {
        "activity/invite", "activity/inviteList",      "user/setInfo", "rank/global", "user/abtest",
        "public/config ",  "event/getEventListComplex"};
    for (const char* path : followUps) {
        const auto posted = Posted(path);
        ASSERT_EQ(posted.size(), 1u) << path;
        // Only "not earlier" is required, as two arrivals may read the same clock value.
        EXPECT_GE(posted[0].when, login[0].when);
        EXPECT_EQ(posted[0].authorization, "Bearer tok-41") << path;
        EXPECT_TRUE(posted[0].installKey.empty()) << path;
        EXPECT_EQ(Document::parse(posted[0].body)["user_id"], "41") << path;
    }
    // One login and seven follow-ups make 8 requests in all, so an extra request to a path not
    // listed above fails here too.
    EXPECT_EQ(server.Requests().size(), 1u + std::size(followUps));
    Document abtest = Document::parse(Posted("user/abtest")[0].body);
    // The ids are texts, and arrays compare in order, so a numeric id or another order would fail.
    EXPECT_EQ(abtest["cfg_ids"],
              (Document{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Organic"}));
    EXPECT_EQ(abtest["version"], "100");
    // Not started from an invitation link: the invitation names nobody.
    EXPECT_EQ(Document::parse(Posted("activity/invite")[0].body)["invite_id"], "");
    // The key is kept for the next run, outside the saved records.
    EXPECT_EQ(store->GetString(ServerUtil::kInstallKeyName), login[0].installKey);
    // A second login of the run sends the id of the first and the same key.
    server.Clear();
    // There is no Reset() in between, so the client still holds the id and the key from the first
    // login.
    LogIn("41");
    ASSERT_EQ(Posted("user/login").size(), 1u);
    EXPECT_EQ(Document::parse(Posted("user/login")[0].body)["user_id"], "41");
    EXPECT_EQ(Posted("user/login")[0].installKey, login[0].installKey);
}

// A store that logged in before (the account's id kept beside the key) but lost its install key
// logs in with a new key: when the server does not find the account by the device id, the player
// is told once that this game plays under a new server account, naming the old invitation code;
// when it does, nothing is said. A store that never logged in says nothing either.
TEST_F(ServerUtilTest, ALostInstallKeyIsToldOnceWhenTheServerFindsNoAccount) {
    // The cases differ in what the store remembers and in whether the reply says "recovered". Only
    // a remembered id together with a reply lacking that flag is told to the player.
    struct Case {
        const char* name;
        std::string before;  // the account id the store kept
        bool recovered;
        std::size_t told;
    } cases[] = {
        {"never logged in", "", false, 0},
        {"found by the device id", "41", true, 0},
        {"no account found", "17", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveNotice::Reset();
        // Reset() drops what the client holds in memory, the address included, so the address is
        // set again. Both stored values are deleted as well, because the round before left a new
        // key and the id "41" in the store.
        ServerUtil::Reset();
        ASSERT_TRUE(ServerUtil::SetServer(server.Url(), nullptr));
        store->DeleteKey(ServerUtil::kInstallKeyName);
        store->DeleteKey(ServerUtil::kUserIdName);
        if (!c.before.empty()) {
            store->SetString(ServerUtil::kUserIdName, c.before);
        }
        Document reply = Document::parse(LoginReply("41"));
        // The flag belongs inside "data", beside "user". The other cases leave it out entirely
        // instead of sending false.
        if (c.recovered) {
            reply["data"]["recovered"] = true;
        }
        server.SetScript([text = reply.dump()](const ScriptedServer::Received& got) {
            if (got.path == "user/login") {
                return ScriptedServer::Reply{200, text};
            }
            return ScriptedServer::Reply{200, R"({"code":0,"msg":"ok"})"};
        });
        // Two logins per case: the second finds the key and id that the first one stored, so the
        // notice must not appear again.
        for (int login = 0; login < 2; ++login) {
            bool done = false;
            ServerUtil::Login([&](const ResUserLoginData&) { done = true; });
            ASSERT_TRUE(Step([&] { return done; }));
        }
        Quiet();
        // An ASSERT, because the texts below are read from Told()[0] and that element has to
        // exist.
        ASSERT_EQ(SaveNotice::Told().size(), c.told);
        if (c.told > 0) {
            EXPECT_NE(SaveNotice::Told()[0].find("new server account"), std::string::npos)
                << SaveNotice::Told()[0];
            EXPECT_NE(SaveNotice::Told()[0].find("invitation code 17"), std::string::npos)
                << SaveNotice::Told()[0];
        }
        // The id from the reply replaces the kept one. In the last case "17" becomes "41", which
        // is why the notice has to name the old code.
        EXPECT_EQ(store->GetString(ServerUtil::kUserIdName), "41");
        server.Clear();
    }
}

TEST_F(ServerUtilTest, ForcedRewardsOfKnownProductsAreGrantedOnceThenTheChainGoesOn) {
    // Starting from 5 gems shows that the reward is added to the balance: 5 + 30 = 35. The unknown
    // id "9999" adds nothing and is not entered in the purchase record.
    Player().Gem(5);
    LogIn("8", {"9999", "1001"});
    EXPECT_EQ(Player().Gem(), 35);  // only "1001" (30 gems) is a product
    EXPECT_EQ(Player().PurchaseRecord, std::vector<std::string>{"1001"});
    // The follow-up requests still go out, once, after the rewards were handled.
    EXPECT_EQ(Posted("user/abtest").size(), 1u);
}

// The login data includes the current avatar icon. With no icons owned it cannot be built, so the
// login stops before anything is sent, logs one error and leaves the completion unrun.
TEST_F(ServerUtilTest, APlayerWithoutAnIconNeverLogsIn) {
    Player().AvatarIcons().All.clear();
    engine::LogCapture log;
    bool called = false;
    ServerUtil::Login([&](const ResUserLoginData&) { called = true; });
    Quiet();
    EXPECT_FALSE(called);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error, "CreateSelfLoginData():当前头像信息无效或为null!!"), 1);
    // An icon id the player does not own.
    EXPECT_FALSE(ServerUtil::CreateLoginData("2064", "guest", "p", "n", 77, "d", "t").has_value());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "头像数据不存在!(AvatarIcon:77)"), 1);
}

// Two empty ids would be equal in a plain comparison, so a player without an id would match any
// entry without one. An empty id on either side has to give false.
TEST_F(ServerUtilTest, IsSelfNeedsBothIds) {
    EXPECT_FALSE(ServerUtil::IsSelf(""));
    EXPECT_FALSE(ServerUtil::IsSelf("a"));
    ServerUtil::userId = "a";
    EXPECT_TRUE(ServerUtil::IsSelf("a"));
    EXPECT_FALSE(ServerUtil::IsSelf("b"));
    EXPECT_FALSE(ServerUtil::IsSelf(""));
}

// Separates two kinds of failure, neither of which reaches the callback. A JSON object with an
// error code or a mistyped field produces a format report; an empty body, a null in either
// spelling or HTML produces only a log line saying the reply is not JSON.
TEST_F(ServerUtilTest, TypedRepliesThatFail) {
    struct Case {
        std::string reply;
        bool report;          // a "回复报文格式错误!" report
        const char* resTail;  // how the report ends
    } cases[] = {
        {R"({"code":2202,"msg":"steal full"})", true,
         " \nRes:{\"code\":2202,\"msg\":\"steal full\"}"},
        {R"({"code":101,"msg":"bad"})", true, " \nRes:{\"code\":101,\"msg\":\"bad\"}"},
        {R"({"code":"0"})", true, nullptr},  // mistyped: the reader reports too
        {"null", false, nullptr},
        {"NULL", false, nullptr},
        {"", false, nullptr},
        {"<html>oops</html>", false, nullptr},
    };
    // Setting the id is enough for this exchange to be sent. No login runs, so no follow-up
    // requests mix with the reports counted below.
    ServerUtil::userId = "5";
    for (const Case& c : cases) {
        AnswerAll(c.reply);
        reports.clear();
        server.Clear();
        engine::LogCapture log;
        bool called = false;
        ServerUtil::PullSnsMessages(
            0, [&](const ResPullSnsMessagesData&) { called = true; }, 50);
        ASSERT_TRUE(Step([&] { return server.Count("social/message") == 1; }));
        Quiet();
        EXPECT_FALSE(called) << c.reply;
        // Reports are counted by their text and not by reports.size(), because the mistyped code
        // makes the reader add a report of its own.
        int formatReports = 0;
        for (const std::string& report : reports) {
            if (report.find("回复报文格式错误!") != std::string::npos) {
                ++formatReports;
                if (c.resTail != nullptr) {
                    // Compares only the end of the report. The part before it holds the host and
                    // the request, which vary from run to run.
                    EXPECT_EQ(report.substr(report.size() - std::strlen(c.resTail)), c.resTail);
                }
                EXPECT_NE(report.find(" \nAPI:social/message \nReq:{"), std::string::npos);
            }
        }
        EXPECT_EQ(formatReports, c.report ? 1 : 0) << c.reply;
        // The capture is created anew in each round, so one line is expected per case.
        if (!c.report) {
            EXPECT_EQ(
                log.Count(engine::LogLevel::Error, "回复报文非Json字符串!(API:social/message"), 1);
        }
    }
    // The report of an empty reply ends with "Res:null".
    reports.clear();
    ServerUtil::UploadErrorLogToServer("回复报文格式错误!", "x/y", "{}", "");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "3003001 Error:[Release] - 回复报文格式错误! \nHost:" + ServerUtil::host +
                              " \nAPI:x/y \nReq:{} \nRes:null");
}

// The login is refused on purpose: its error report quotes both the request, with the install key
// and the device id, and the reply, with the token and the platform uid. None of these values may
// appear in a log line or in a posted report.
TEST_F(ServerUtilTest, ReportsAndLogsMaskTheSecrets) {
    AnswerAll(R"({"code":101,"data":{"token":"SECRET-T","user":{"platform_uid":"SECRET-P"}}})");
    engine::LogCapture log;
    bool called = false;
    ServerUtil::Login([&](const ResUserLoginData&) { called = true; });
    // A refused login runs no completion, so the arrival of the report is the sign that the
    // exchange is over.
    ASSERT_TRUE(Step([&] { return server.Count("appdata/json") >= 1; }));
    Quiet();
    EXPECT_FALSE(called);
    const std::string key = store->GetString(ServerUtil::kInstallKeyName);
    // An empty key would be found at position 0 of every text, and all the searches below would
    // fail for the wrong reason.
    ASSERT_FALSE(key.empty());
    for (const std::string& secret : {std::string("SECRET-T"), std::string("SECRET-P"), key,
                                      Player().DeviceId(), std::string("000000")}) {
        for (const auto& line : log.Lines()) {
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
        }
        for (const auto& got : Posted("appdata/json")) {
            EXPECT_EQ(got.body.find(secret), std::string::npos) << got.body;
        }
    }
    const auto sent = Posted("appdata/json");
    ASSERT_FALSE(sent.empty());
    Document report = Document::parse(sent[0].body);
    EXPECT_EQ(report["event_id"], "3003001");
    EXPECT_EQ(report["version"], "100");
    // The request is quoted as text inside "value", so its own quotation marks can be searched for
    // once the report is parsed. The field name stays readable and only its content becomes ***.
    EXPECT_NE(report["value"].get<std::string>().find("\"device_id\":\"***\""), std::string::npos);
    // Loose text is masked too.
    EXPECT_EQ(LogMask::Mask(R"(x "token" : "abc\"d", "n":"1")"), R"(x "token" : "***", "n":"1")");
}

// Data without "event_list" still runs the callback, with empty lists, and is reported once. A bad
// entry is dropped alone: of the ids "bad" and 2, one event remains. Without data there is no
// callback but one report, and here an empty body is reported as well, unlike in the message pull.
TEST_F(ServerUtilTest, TheEventListWaitsForTheLoginAndReadsBothLists) {
    struct Case {
        std::string reply;
        int callbacks, events, settlements, reports;
    } cases[] = {
        {R"({"code":0,"data":{"event_list":[{"event_id":1,"start_time":5000}],"receive_rank_reward":[{"event_id":1,"rank":3}]}})",
         1, 1, 1, 0},
        {R"({"code":0,"data":{"receive_rank_reward":[]}})", 1, 0, 0, 1},
        {R"({"code":0,"data":{"event_list":[{"event_id":"bad"},{"event_id":2}]}})", 1, 1, 0, 0},
        {R"({"code":0})", 0, 0, 0, 1},
        {R"({"code":503})", 0, 0, 0, 1},
        {"", 0, 0, 0, 1},
    };
    int callbacks = 0;
    std::size_t events = 0, settlements = 0;
    // One callback serves all the cases and writes to the counters outside the loop. They are
    // reset before each request, so a case that never calls back reads zeros and not the sizes of
    // the case before.
    auto onReply = [&](const std::vector<ResEventTimeItem>& e,
                       const std::vector<ResEventSettlementData>& s) {
        ++callbacks;
        events = e.size();
        settlements = s.size();
    };
    // Without a user id the call is dropped and not kept for later: the first case below counts
    // exactly one request.
    ServerUtil::GetNewestEventList(onReply);
    Quiet();
    EXPECT_TRUE(server.Requests().empty());  // no user id yet
    ServerUtil::userId = "u1";
    for (const Case& c : cases) {
        AnswerAll(c.reply);
        callbacks = 0;
        events = settlements = 0;
        reports.clear();
        server.Clear();
        ServerUtil::GetNewestEventList(onReply);
        ASSERT_TRUE(Step([&] { return server.Count("event/getEventListComplex") == 1; }));
        Quiet();
        EXPECT_EQ(callbacks, c.callbacks) << c.reply;
        EXPECT_EQ(events, static_cast<std::size_t>(c.events)) << c.reply;
        EXPECT_EQ(settlements, static_cast<std::size_t>(c.settlements)) << c.reply;
        int formatReports = 0;
        for (const auto& r : reports) {
            formatReports += r.find("回复报文格式错误!") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(formatReports, c.reports) << c.reply;
    }
}

// Covers calls that end on the client's side. The first two do not even run their callback, while
// the friends' refreshes complete without having asked the server.
TEST_F(ServerUtilTest, ExchangesThatSendNothing) {
    int calls = 0;
    ServerUtil::PullEventRankInfo(-1, nullptr, [&](const ResEventRankInfo&) { ++calls; });
    ServerUtil::GetNewestEventList([&](auto&, auto&) { ++calls; });  // before the login
    Quiet();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(server.Requests().empty());
    // Before the login the friends' refreshes ask the server nothing: with no friends the
    // friends' pull completes at once, the friend list's refresh once the platform answered.
    int done = 0, failed = 0;
    // The first two calls each add one to "done", which makes the 2 expected below. The third
    // takes no callback, so only the empty request list speaks for it.
    SocialContactManager::Instance().RefreshAllFriendServerData([&](SnsData&) { ++done; });
    SocialContactManager::Instance().RefreshFriendsRanking([&] { ++done; }, [&] { ++failed; });
    SocialContactManager::Instance().PullNewestSnsMessages();
    Quiet();
    EXPECT_EQ(done, 2);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(server.Requests().empty());
}

// The turns share one client and depend on their order: the list from the first reply has to
// survive the refusal and the broken body, until the reply without data empties it.
TEST_F(ServerUtilTest, RemoteConfigLookups) {
    ServerUtil::userId = "3";
    EXPECT_FALSE(ServerUtil::GetRemoteConfigByCfgId(ERemoteCfg::DropBoxCD));  // before a reply
    struct Turn {
        std::string reply;
        bool found;          // DropBoxCD found after this reply
        int timeMin;         // its "timeMin" when found
        int userTypeEvents;  // "remote_cfg" events logged for this reply
    } turns[] = {
        {R"({"code":0,"data":[{"cfg_id":9,"config":{"timeMin":10}},{"cfg_id":"9","config":{"timeMin":20}},{"cfg_id":"2","config":{},"user_type":"B"}]})",
         true, 10, 1},
        {R"({"code":101,"msg":"later"})", true, 10, 0},  // a refusal keeps the list
        {"not json", true, 10, 0},                       // so does a reply that is not JSON
        {R"({"code":0})", false, 0, 0},                  // a reply without data empties it
    };
    // In the first reply both the number 9 and the text "9" name the entry looked up; the earlier
    // one wins, giving 10 and not 20. Only the entry with a "user_type" logs a "remote_cfg" event.
    for (const Turn& s : turns) {
        AnswerAll(s.reply);
        // Drops the events logged so far, so the count below belongs to this reply alone.
        QelSdk::Reset();
        bool called = false;
        ServerUtil::RemoteConfig({"9"}, [&](const std::string&) { called = true; });
        ASSERT_TRUE(Step([&] { return server.Count("user/abtest") > 0; }));
        Quiet();
        // The wait above asks for more than zero requests. With old ones still recorded, the next
        // turn would pass it before its own request had arrived.
        server.Clear();
        auto entry = ServerUtil::GetRemoteConfigByCfgId(ERemoteCfg::DropBoxCD);
        ASSERT_EQ(entry.has_value(), s.found) << s.reply;
        if (entry) {
            EXPECT_EQ((*entry)["config"]["timeMin"], s.timeMin);
        }
        int events = 0;
        for (const auto& [name, payload] : QelSdk::LoggedEvents()) {
            if (name == "remote_cfg") {
                EXPECT_EQ(payload.type, "B");
                ++events;
            }
        }
        EXPECT_EQ(events, s.userTypeEvents) << s.reply;
    }
}

TEST_F(ServerUtilTest, GlobalConfigCacheAndLookups) {
    ServerUtil::userId = "3";
    // No callback is passed, so the helper waits for the request and then for quiet, when the
    // reply has been handled. Clearing at the end keeps the next pull from being satisfied by this
    // request.
    auto pull = [&](const std::string& reply) {
        AnswerAll(reply);
        ServerUtil::GlobalConfig(nullptr);
        ASSERT_TRUE(Step([&] { return server.Count("public/config ") > 0; }));
        Quiet();
        server.Clear();
    };
    const std::string good =
        R"({"code":0,"data":{"config":{"userValueCount":25,"shareConfig":{"worker":{"1003":"hi"}}}}})";
    pull(good);
    EXPECT_EQ(*ServerUtil::GetGlobalConfigByKey("userValueCount"), 25);
    EXPECT_FALSE(ServerUtil::GetGlobalConfigByKey("nothing"));
    // A failed reply keeps the last good cache.
    for (const std::string& bad :
         {std::string(""), std::string("<html/>"), std::string(R"({"code":503})")}) {
        pull(bad);
        // The store holds the whole reply text under "shareConfig", not just the object of that
        // name inside it, so it can be compared with the reply as sent.
        EXPECT_EQ(store->GetString("shareConfig"), good) << bad;
        EXPECT_EQ(*ServerUtil::GetGlobalConfigByKey("userValueCount"), 25);
    }
    // A reply with code 0 replaces the cache even when its config is empty, so the value known
    // before is gone.
    pull(R"({"code":0,"data":{"config":[]}})");
    EXPECT_FALSE(ServerUtil::GetGlobalConfigByKey("userValueCount"));
    // Texts found in the cache: not JSON gives nothing quietly; JSON without data gives one
    // report per lookup.
    struct Case {
        const char* cached;
        int reports;
    } cases[] = {{"not json", 0}, {"{\"code\":0}", 1}, {"{\"data\":{}}", 1}, {"{broken}", 1}};
    for (const Case& c : cases) {
        // Writes the cache directly, without a request, so each lookup reads exactly this text.
        // "{broken}" does not parse either, but unlike "not json" it is reported.
        store->SetString("shareConfig", c.cached);
        reports.clear();
        EXPECT_FALSE(ServerUtil::GetGlobalConfigByKey("userValueCount")) << c.cached;
        EXPECT_EQ(static_cast<int>(reports.size()), c.reports) << c.cached;
        if (c.reports > 0) {
            EXPECT_NE(reports[0].find("Json解析错误!! \nError:"), std::string::npos);
            EXPECT_NE(reports[0].find(" \nKey:userValueCount \nValue:" + std::string(c.cached)),
                      std::string::npos);
        }
    }
}

// Runs several exchanges one after another on the same client. The later parts depend on the
// address the earlier ones leave, so their order matters.
TEST_F(ServerUtilTest, SocialAndEventExchanges) {
    ServerUtil::userId = "3";
    // A friends ranking without "rank_list" still reaches the callback.
    AnswerAll(R"({"code":0,"msg":"ok","data":{"have_watering_count":2}})");
    int rankCalls = 0;
    ServerUtil::RequestSocialRankList({"p1"}, [&](const ResSnsGetList& reply) {
        ++rankCalls;
        EXPECT_TRUE(reply.data.rank_list.empty());
        EXPECT_EQ(reply.data.have_watering_count, 2);
    });
    bool built = false;
    ServerUtil::UploadEventBuildInfo(1110, 2, "500", [&](bool ok) { built = ok; });
    // Both exchanges are under way together and get the same answer, so the wait covers both and
    // assumes no order between them.
    ASSERT_TRUE(Step([&] { return rankCalls == 1 && built; }));
    Document list = Document::parse(Posted("social/getList")[0].body);
    EXPECT_EQ(list["leaderboard_name"], "gold");
    // The braces build the array ["p1"], so a bare text in the request would not match.
    EXPECT_EQ(list["friends"], Document{"p1"});
    EXPECT_EQ(list["version"], 1);
    // The mole-gift choice calls back on any outcome; false on a network failure.
    std::vector<bool> chosen;
    ServerUtil::ChooseMoleGift(1, 7, "9", [&](bool ok) { chosen.push_back(ok); });
    // The first answer is awaited before the second call is made, which fixes the order in the
    // list: true from the server, then false from the refused connection.
    ASSERT_TRUE(Step([&] { return chosen.size() == 1; }));
    // The reset comes first because it clears the host. The new one is then assigned directly and
    // points at a port where nothing listens, so the connection fails at once and no timeout is
    // needed.
    ServerUtil::Reset();
    ServerUtil::host = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
    ServerUtil::ChooseMoleGift(1, 7, "9", [&](bool ok) { chosen.push_back(ok); });
    ASSERT_TRUE(Step([&] { return chosen.size() == 2; }));
    EXPECT_EQ(chosen, (std::vector<bool>{true, false}));
    // The photo names the current icon, whatever the argument.
    ASSERT_TRUE(ServerUtil::SetServer(server.Url(), nullptr));
    server.Clear();
    ServerUtil::SetPlayerPhoto("");
    ASSERT_TRUE(Step([&] { return server.Count("user/setInfo") == 1; }));
    Document photo = Document::parse(Posted("user/setInfo")[0].body);
    // The bare icon name is sent here, while the login sends the same icon as
    // "Avatar/avatar_icon_1".
    EXPECT_EQ(photo["photo"], "avatar_icon_1");
    EXPECT_EQ(photo["appId"], ServerUtil::appId);
    EXPECT_EQ(photo["version"], 1);
    // The writers: indented for the watering, compact for the steal.
    server.Clear();
    ServerUtil::SocialInteract_Water("f1");
    ServerUtil::SocialInteract_Steal("f1", {ReqStealItemData{}});
    ServerUtil::SocialInteract_Thank("f1", 12);
    ASSERT_TRUE(Step([&] { return server.Count("social/interact") == 3; }));
    // The three requests may arrive in any order, so each body is recognised by its content. A
    // line break in it marks the indented form.
    int indented = 0;
    for (const auto& got : Posted("social/interact")) {
        Document body = Document::parse(got.body);
        indented += got.body.find('\n') != std::string::npos ? 1 : 0;
        if (body["type"] == "thanks") {
            EXPECT_EQ(body["extra_data"]["msg_id"], 12);
        }
    }
    // Watering and thanks are the two indented bodies; the steal has none of the line breaks.
    EXPECT_EQ(indented, 2);
}

// A report carries figures of the player, so without the game data it is not sent and one error is
// logged instead.
TEST_F(ServerUtilTest, ReportsNeedTheGameData) {
    GameDataManager::ResetInstance();
    engine::LogCapture log;
    ServerUtil::UploadErrorLogToServer("boom", 0);
    Quiet();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "UploadErrorLogToServer():GetGameData is null!!"),
              1);
    EXPECT_TRUE(server.Requests().empty());
    // With the reporter installed, the lower layers' reports carry the player's figures.
    ServerUtil::InstallErrorReporter();
    // Set before the report is made: the gold in the posted body is expected to be this "777".
    Player().SetAccumulateGold("777");
    ErrorEventReporter::Report("low", ReportGold::Accumulated);
    ASSERT_TRUE(Step([&] { return server.Count("appdata/json") == 1; }));
    Document body = Document::parse(Posted("appdata/json")[0].body);
    EXPECT_EQ(body["value"], "low");
    EXPECT_EQ(body["gold"], "777");
    EXPECT_EQ(body["point"], 0);
}

// A login token the server refuses (103: it expired while the game sat unused) makes the game
// log in again once, however many requests were refused meanwhile, and each refused request
// goes once more with the new token. What the second try answers is what the caller gets: a
// request is never sent a third time, and a failed login hands back the refusal, also to a
// request whose refusal comes only after that login failed.
TEST_F(ServerUtilTest, ARequestRefusedWith103LogsInAgainAndGoesOnceMore) {
    // "sends" counts the posts of each of the three requests: 2 when the new login works, making 6
    // in all, and 1 when it fails, making 3. "answer" is the reply the caller sees in the end.
    struct Case {
        const char* name;
        bool loginAgainWorks;
        bool newTokenAccepted;
        bool lateRefusal;    // the last request is answered once the new login has ended
        int sends;           // of each refused request
        const char* answer;  // what its caller gets
    } cases[] = {
        {"logged in again", true, true, false, 2,
         R"({"code":0,"msg":"ok","data":{"resource_data":{}}})"},
        {"refused again", true, false, false, 2, R"({"code":103,"msg":"no valid login token"})"},
        {"login fails", false, false, false, 1, R"({"code":103,"msg":"no valid login token"})"},
        {"login fails before the last refusal", false, false, true, 1,
         R"({"code":103,"msg":"no valid login token"})"},
        {"logged in before the last refusal", true, true, true, 2,
         R"({"code":0,"msg":"ok","data":{"resource_data":{}}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Clear();
        ServerUtil::Reset();
        ASSERT_TRUE(ServerUtil::SetServer(server.Url(), nullptr));
        LogIn("41");
        const std::string refused = R"({"code":103,"msg":"no valid login token"})";
        const std::string login = LoginReply("41");
        // The held request's refusal waits (on the server's thread) until the frame loop has
        // seen the new login end.
        std::mutex holdMutex;
        std::condition_variable holdChanged;
        // Changed only by the frame loop, under holdMutex, and read by the server's waiting thread
        // under the same mutex.
        bool loginEnded = false;
        // Refers to this round's locals, so it must not be called once the round is over. The next
        // round's LogIn installs its own script before it sends anything.
        server.SetScript([&](const ScriptedServer::Received& got) {
            // Only the request for friend "9", the last of the three, is held, and only with the
            // old token; its second try carries the renewed one and passes straight through. The
            // script runs outside the server's mutex, so the other requests are still recorded and
            // answered meanwhile.
            if (c.lateRefusal && got.path == "social/pullFriendResourceData" &&
                got.body.find("\"9\"") != std::string::npos &&
                got.authorization == "Bearer tok-41") {
                std::unique_lock lock(holdMutex);
                // The condition is checked before waiting, so a notification sent earlier is not
                // missed. The limit of 20 seconds keeps a failing run from hanging.
                holdChanged.wait_for(lock, std::chrono::seconds(20), [&] { return loginEnded; });
            }
            if (got.path == "user/login") {
                if (!c.loginAgainWorks) {
                    return ScriptedServer::Reply{200, R"({"code":101,"msg":"refused"})"};
                }
                std::string renewed = login;
                // The 6 is the length of "tok-41". The reply then carries "tok-41-renewed", which
                // lets the script tell a second try from a first one.
                renewed.replace(renewed.find("tok-41"), 6, "tok-41-renewed");
                return ScriptedServer::Reply{200, renewed};
            }
            if (got.path == "social/pullFriendResourceData") {
                const bool renewed = got.authorization == "Bearer tok-41-renewed";
                return ScriptedServer::Reply{200,
                                             renewed && c.newTokenAccepted ? c.answer : refused};
            }
            if (got.path == "event/getEventListComplex") {
                return ScriptedServer::Reply{
                    200, R"({"code":0,"data":{"event_list":[],"receive_rank_reward":[]}})"};
            }
            return ScriptedServer::Reply{200, R"({"code":0,"msg":"ok"})"};
        });
        // LogIn has already made one login request, so the check below compares with this count
        // and not with zero.
        const int loginsBefore = server.Count("user/login");
        std::vector<std::string> answers(3);
        int answered = 0;
        for (std::size_t i = 0; i < answers.size(); ++i) {
            // Asks for the friends "7", "8" and "9". The index is captured by value because the
            // callbacks run after the loop variable has gone; each writes its own slot, whatever
            // the order of the answers.
            ServerUtil::PullFriendDataFromServer(std::to_string(7 + i),
                                                 [&, i](const std::string& text) {
                                                     answers[i] = text;
                                                     ++answered;
                                                 });
        }
        ASSERT_TRUE(Step([&] {
            // The two requests that are not held get their final answers only after the new login
            // has succeeded or failed. The second answer is therefore the sign that the login has
            // ended and the held refusal may go out. "loginEnded" is read here without the lock,
            // as this thread is the only one that changes it.
            if (c.lateRefusal && !loginEnded && answered == 2) {
                std::lock_guard lock(holdMutex);
                loginEnded = true;
                holdChanged.notify_all();
            }
            return answered == 3;
        }));
        Quiet();
        // Three refusals lead to exactly one more login, also when the last refusal arrives after
        // that login has ended.
        EXPECT_EQ(server.Count("user/login"), loginsBefore + 1);
        EXPECT_EQ(server.Count("social/pullFriendResourceData"), 3 * c.sends);
        for (const std::string& text : answers) {
            EXPECT_EQ(text, c.answer);
        }
        for (const auto& got : Posted("social/pullFriendResourceData")) {
            EXPECT_FALSE(got.authorization.empty());
        }
    }
}

// Days without a request against the real server: its token expired, the next request logs in
// again by itself and is answered.
TEST_F(ServerUtilTest, AGameLeftOpenForDaysLogsInAgainOnItsNextRequest) {
    // Uses the real game server in place of the script, with a clock the test sets, so the token
    // ages without any waiting.
    LocalGameServer local;
    local.now = 1'800'000'000;
    local.Start(dataDir);
    ASSERT_TRUE(ServerUtil::SetServer(local.game->BaseUrl(), nullptr));
    bool loggedIn = false;
    ServerUtil::Login([&](const ResUserLoginData& reply) {
        ServerUtil::userId = reply.data.user.user_id;
        loggedIn = true;
    });
    ASSERT_TRUE(Step([&] { return loggedIn; }));
    // The login's follow-ups finish before the clock moves; otherwise one of them could meet the
    // expired token and log in again ahead of the request under test.
    Quiet();
    // Moves the server's clock on by 259,200 seconds, three days.
    local.now += 3 * 24 * 3600;
    std::optional<ResPullSnsMessagesData> messages;
    ServerUtil::PullSnsMessages(
        0, [&](const ResPullSnsMessagesData& reply) { messages = reply; }, 50);
    ASSERT_TRUE(Step([&] { return messages.has_value(); }));
    // The caller sees only the final success; the refusal and the login in between stay hidden
    // from it.
    EXPECT_EQ(messages->code, ServerStatus::OK);
    local.Stop();
}

// Needs no fixture, since nothing is sent. Reset() first brings back the client's default id, in
// case an earlier test in the same process changed it.
TEST(ServerDefaults, TheClientsAppIdIsTheServers) {
    ServerUtil::Reset();
    EXPECT_EQ(ServerUtil::appId, std::string(server::ServerOptions::kDefaultAppId));
}

}  // namespace
}  // namespace hx::testing
