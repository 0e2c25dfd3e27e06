#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "core/ProfileName.h"
#include "data/const/ConstValue.h"
#include "server/FaqPage.h"
#include "server/GameServer.h"
#include "server/ServerSeeds.h"
#include "tests/server/ServerClient.h"
#include "tests/server/ServerFixture.h"

namespace hx::server::testing {
namespace {

namespace fs = std::filesystem;
using engine::json::Document;

class ServerTest : public ServerFixture {
  protected:
    Reply SetGold(const Account& account, const std::string& gold) {
        return client->As(account, "user/setInfo",
                          {{"version", 1},
                           {"point", "0"},
                           {"user_level", 3},
                           {"user_exp", 1},
                           {"extra_data", ""},
                           {"gold", gold},
                           {"score", 48}});
    }
    Document Ranking(const Account& account) {
        Reply reply =
            client->As(account, "rank/global", {{"version", 1}, {"name", "gold"}, {"new_rank", 1}});
        EXPECT_EQ(reply.Code(), 0);
        return reply.Data();
    }
};

TEST_F(ServerTest, AnInstallKeyIsOneAccountWithANewTokenEachLogin) {
    const auto before = std::time(nullptr);
    Reply first = client->Post("user/login",
                               Document{{"app_id", "2064"}, {"user_id", ""}, {"nickname", "Tess"}},
                               "", Key(1));
    ASSERT_EQ(first.Code(), 0);
    const Document& data = first.Data();
    const std::string id = data["user"]["user_id"];
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(data["user"]["nickname"], "Tess");
    EXPECT_EQ(data["force_data"]["reward"], Document::array());
    EXPECT_EQ(data["force_data"]["app_id"], 2064);
    const std::int64_t now = data["server_time"];
    EXPECT_GE(now, before);
    EXPECT_LE(now, std::time(nullptr));
    EXPECT_EQ(data["reset_time"].get<std::int64_t>() % 86400, 0);
    EXPECT_GT(data["reset_time"].get<std::int64_t>(), now);
    const std::string token = data["token"];
    EXPECT_EQ(token.size(), 64u);

    Account again = client->Login(Key(1));
    EXPECT_EQ(again.id, id);
    EXPECT_NE(again.token, token);
    Account other = client->Login(Key(2));
    EXPECT_NE(other.id, id);
    // The earlier token of the first install still works.
    EXPECT_EQ(client->As(Account{Key(1), id, token}, "activity/inviteList", {}).Code(), 0);
}

// A game that lost its install key logs in with a new one: its account is found by the
// install's device id (a random secret no reply shows) and platform id, and the new key is that
// account's from then on. A device id that is no such secret, or matches no account, makes a
// new account.
TEST_F(ServerTest, ALostInstallKeyFindsTheAccountByTheDeviceIdAndPlatformId) {
    const std::string device(32, 'd');
    auto login = [this](const std::string& key, const std::string& deviceId,
                        const std::string& platformUid) {
        return client->Post("user/login",
                            Document{{"app_id", "2064"},
                                     {"user_id", ""},
                                     {"nickname", "Tess"},
                                     {"platform", "guest"},
                                     {"platform_uid", platformUid},
                                     {"device_id", deviceId}},
                            "", key);
    };
    Reply first = login(Key(1), device, "p1");
    ASSERT_EQ(first.Code(), 0);
    const std::string id = first.Data()["user"]["user_id"];
    EXPECT_FALSE(first.Data().contains("recovered"));

    struct Case {
        const char* name;
        int key;
        std::string deviceId;
        std::string platformUid;
        bool found;
    } cases[] = {
        {"another platform id", 2, device, "p2", false},
        {"a device id that is no secret", 3, "d1", "p1", false},
        {"another device", 4, std::string(32, 'e'), "p1", false},
        {"the same device and platform ids", 5, device, "p1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reply reply = login(Key(c.key), c.deviceId, c.platformUid);
        ASSERT_EQ(reply.Code(), 0);
        EXPECT_EQ(reply.Data()["user"]["user_id"] == id, c.found);
        EXPECT_EQ(reply.Data().value("recovered", false), c.found);
    }
    // The new key is the account's now.
    EXPECT_EQ(client->Login(Key(5)).id, id);
}

TEST_F(ServerTest, EveryCallButTheLoginAndTheReportsNeedsItsOwnersToken) {
    Account a = client->Login(Key(1));
    Account b = client->Login(Key(2));
    ASSERT_EQ(SetGold(a, "100").Code(), 0);
    struct Case {
        std::string token;
        std::string userId;
        int code;
    } cases[] = {
        {a.token, a.id, 0},
        {"", a.id, 103},                    // no token
        {b.token, a.id, 103},               // someone else's token
        {a.token, b.id, 103},               // a user id not the token's
        {a.token, "", 103},                 // no user id
        {std::string(64, 'f'), a.id, 103},  // a token nobody was given
    };
    for (const Case& c : cases) {
        Document body = {{"app_id", "2064"}, {"user_id", c.userId}, {"version", 1},
                         {"point", "0"},     {"user_level", 9},     {"user_exp", 1},
                         {"extra_data", ""}, {"gold", "999"},       {"score", 48}};
        EXPECT_EQ(client->Post("user/setInfo", body, c.token).Code(), c.code) << c.userId;
        if (c.code != 0) {
            // Nothing changed.
            EXPECT_EQ(Ranking(a)["list"][0]["gold"], "100");
        } else {
            SetGold(a, "100");
        }
    }
    for (const char* path :
         {"user/abtest", "public/config", "rank/global", "activity/invite", "activity/inviteList",
          "event/getEventListComplex", "rank/setEventInfo", "rank/eventComplex",
          "social/shareResourceData", "social/pullResourceData", "social/pullFriendResourceData",
          "social/getList", "social/message", "social/interact", "platform/friendList"}) {
        EXPECT_EQ(client->Post(path, Document{{"app_id", "2064"}, {"user_id", a.id}}).Code(), 103)
            << path;
    }
}

TEST_F(ServerTest, BadRequestsGet101AndChangeNothing) {
    Account a = client->Login(Key(1), "Before");
    const std::string longName(65, 'n');
    struct Case {
        std::string body;
        std::string key;
        int code;
    } cases[] = {
        {R"({"app_id":"2064","nickname":"Ok"})", "", 101},                    // no install key
        {R"({"app_id":"2064","nickname":"Ok"})", "abc", 101},                 // too short
        {R"({"app_id":"2064","nickname":"Ok"})", std::string(32, 'z'), 101},  // not hex
        {R"({"app_id":"9999","nickname":"Ok"})", Key(1), 101},                // unknown app
        {R"({"nickname":"Ok"})", Key(1), 101},                                // no app
        {R"({"app_id":"2064","nickname":")" + longName + R"("})", Key(1), 101},
        {R"({"app_id":"2064","nickname":"a\nb"})", Key(1), 101},
        {R"({"app_id":"2064","nickname":"a\u0007b"})", Key(1), 101},
        {R"({"app_id":"2064","nickname":17})", Key(1), 101},
        {R"({"app_id":"2064","version":"1"})", Key(1), 101},
        {R"({"app_id":"2064","nickname":)", Key(1), 101},  // not JSON
        {R"(["app_id","2064"])", Key(1), 101},
        {"", Key(1), 101},
        {R"({"app_id":"2064","nickname":"Ok","pad":")" + std::string(70000, 'x') + R"("})", Key(1),
         101},
    };
    for (const Case& c : cases) {
        Reply reply = client->Post("user/login", c.body, "", c.key);
        EXPECT_EQ(reply.status, 200) << c.body.substr(0, 60);
        EXPECT_EQ(reply.Code(), c.code) << c.body.substr(0, 60);
    }
    // The account still has its name; SQL in a name is only text.
    Account again = client->Login(Key(1), "x'); DROP TABLE users; --");
    ASSERT_EQ(again.id, a.id);
    Reply relog =
        client->Post("user/login", Document{{"app_id", "2064"}, {"nickname", "Z"}}, "", Key(1));
    EXPECT_EQ(relog.Data()["user"]["user_id"], a.id);
    // Ranking values: gold must be plain digits of bounded length, numbers in range.
    struct GoldCase {
        Document gold;
        int code;
    } golds[] = {{"12a", 101},
                 {"-5", 101},
                 {"1.5", 101},
                 {"", 101},
                 {12, 101},
                 {std::string(201, '9'), 101},
                 {std::string(200, '9'), 0},
                 {"0007", 0}};
    for (const GoldCase& g : golds) {
        Reply reply =
            client->As(a, "user/setInfo",
                       {{"point", "0"}, {"user_level", 1}, {"user_exp", 1}, {"gold", g.gold}});
        EXPECT_EQ(reply.Code(), g.code) << g.gold.dump();
    }
    EXPECT_EQ(Ranking(a)["list"][0]["gold"], "7");
    for (const Document& bad :
         {Document{{"user_level", -1}, {"gold", "1"}}, Document{{"user_level", "3"}, {"gold", "1"}},
          Document{{"extra_data", std::string(1025, 'e')}, {"gold", "1"}},
          Document{{"point", 5}, {"gold", "1"}}, Document{{"user_level", 1}}}) {
        EXPECT_EQ(client->As(a, "user/setInfo", bad).Code(), 101) << bad.dump();
    }
    EXPECT_EQ(Ranking(a)["list"][0]["gold"], "7");
}

TEST_F(ServerTest, TheSeededConfigurationEqualsTheGamesDefaults) {
    Account a = client->Login(Key(1));
    Reply ab =
        client->As(a, "user/abtest",
                   {{"cfg_ids", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Organic"}},
                    {"version", "100"}});
    ASSERT_EQ(ab.Code(), 0);
    std::map<std::string, Document> configs;
    for (const auto& entry : ab.Data()) {
        configs[entry["cfg_id"].get<std::string>()] = entry["config"];
    }
    EXPECT_EQ(configs.size(), 6u);
    EXPECT_EQ(configs["2"]["minTime"], ConstValue::AD_DEFAULT_MIN_TIME);
    EXPECT_EQ(configs["2"]["reduceTime"], ConstValue::AD_DEFAULT_REDUCE_TIME);
    EXPECT_EQ(configs["2"]["maxTime"], ConstValue::AD_DEFAULT_MAX_TIME);
    EXPECT_EQ(configs["2"]["originalTime"], ConstValue::AD_DEFAULT_WATCH_TIME);
    EXPECT_EQ(configs["3"]["minTime"], ConstValue::AIR_DEFAULT_MIN_TIME);
    EXPECT_EQ(configs["3"]["reduceTime"], ConstValue::AIR_DEFAULT_REDUCE_TIME);
    EXPECT_EQ(configs["3"]["maxTime"], ConstValue::AIR_DEFAULT_MAX_TIME);
    EXPECT_EQ(configs["3"]["originalTime"], ConstValue::AIR_DEFAULT_ORG_TIME);
    // No placement member: no interstitial, as without a configuration.
    for (const char* placement : {"levelUp", "closeWorkerList", "closeNewWorkUI"}) {
        EXPECT_FALSE(configs["5"].contains(placement));
    }
    EXPECT_NE(configs["8"]["quick_buy_type"], 2);
    // The drop box waits 25 to 34 seconds and drops no bag, as without a configuration.
    EXPECT_EQ(configs["9"]["timeMin"], 25);
    EXPECT_EQ(configs["9"]["timeMax"], 35);
    EXPECT_EQ(configs["9"]["rate"], 0.0);
    EXPECT_EQ(configs["Organic"], (Document{{"costR", Document::array()},
                                            {"shopR", Document::array()},
                                            {"adR", Document::array()}}));
    // The global configuration, with or without the blank its path has in the game.
    for (const char* path : {"public/config", "public/config%20"}) {
        Reply global = client->As(a, path, {{"version", 1}});
        ASSERT_EQ(global.Code(), 0) << path;
        EXPECT_EQ(global.Data()["config"]["userValueCount"], 20);
        EXPECT_TRUE(global.Data()["config"]["shareConfig"].is_object());
    }
    // The shipped seeds parse, and bad seeds are refused with a reason.
    EXPECT_EQ(ShippedSeeds().abTest.size(), 6u);
    EXPECT_THROW(ParseSeeds(R"([{"cfg_id":2,"config":{}}])", "{}"), std::runtime_error);
    EXPECT_THROW(ParseSeeds("[]", "[]"), std::runtime_error);
}

TEST_F(ServerTest, GoldIsRankedAsBigNumbersBestFirst) {
    Account a = client->Login(Key(1), "A");
    Account b = client->Login(Key(2), "B");
    Account c = client->Login(Key(3), "C");
    Account d = client->Login(Key(4), "D");
    Account unranked = client->Login(Key(5), "U");
    ASSERT_EQ(SetGold(a, "999999999999999999999").Code(), 0);
    ASSERT_EQ(SetGold(b, "1000000000000000000001").Code(), 0);
    ASSERT_EQ(SetGold(c, "5").Code(), 0);
    ASSERT_EQ(SetGold(d, "0005").Code(), 0);  // ties keep the older account first
    Document ranking = Ranking(c);
    ASSERT_EQ(ranking["list"].size(), 4u);
    const char* order[] = {"B", "A", "C", "D"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ranking["list"][i]["nickname"], order[i]);
        EXPECT_EQ(ranking["list"][i]["pos"], i);
    }
    EXPECT_EQ(ranking["list"][0]["gold"], "1000000000000000000001");
    EXPECT_EQ(ranking["list"][0]["user_level"], 3);
    EXPECT_EQ(ranking["mypos"], 2);
    EXPECT_EQ(Ranking(d)["mypos"], 3);
    EXPECT_EQ(Ranking(unranked)["mypos"], -1);
    EXPECT_EQ(client->As(a, "rank/global", {{"name", "gems"}}).Code(), 101);
    // The picture update of the other shape shows in the rows.
    Reply photo = client->Post(
        "user/setInfo",
        Document{{"appId", "2064"}, {"photo", "avatar_icon_4"}, {"user_id", b.id}, {"version", 1}},
        b.token);
    ASSERT_EQ(photo.Code(), 0);
    EXPECT_EQ(Ranking(a)["list"][0]["avatar"], "avatar_icon_4");
}

TEST_F(ServerTest, AForcedRewardGoesOutInOneLoginOnly) {
    Account a = client->Login(Key(1));
    std::int64_t id = std::stoll(a.id);
    server->Store().AddForcedReward(id, {"1001", "1", "1"});
    server->Store().AddForcedReward(id, {"3001", "1", "1"});
    Reply first = client->Post("user/login", Document{{"app_id", "2064"}}, "", Key(1));
    ASSERT_EQ(first.Code(), 0);
    const Document& rewards = first.Data()["force_data"]["reward"];
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0]["id"], "1001");
    EXPECT_EQ(rewards[1]["id"], "3001");
    Reply second = client->Post("user/login", Document{{"app_id", "2064"}}, "", Key(1));
    EXPECT_TRUE(second.Data()["force_data"]["reward"].empty());
    // Another account's rewards are its own.
    Account b = client->Login(Key(2));
    EXPECT_TRUE(client->Post("user/login", Document{{"app_id", "2064"}}, "", Key(2))
                    .Data()["force_data"]["reward"]
                    .empty());
}

// A client that names the rewards it has saved gets every reward again until it names it: a
// client killed between the reply and its save loses nothing, and none is paid twice.
TEST_F(ServerTest, AForcedRewardIsHandedOutUntilTheClientSaysItIsSaved) {
    Account a = client->Login(Key(1));
    Account b = client->Login(Key(2));
    const std::int64_t id = std::stoll(a.id);
    server->Store().AddForcedReward(id, {"1006", "1", "1"});
    server->Store().AddForcedReward(id, {"3001", "1", "1"});
    server->Store().AddForcedReward(std::stoll(b.id), {"1001", "1", "1"});
    auto login = [this](int iKey, std::vector<std::string> iSaved) {
        Reply reply = client->Post(
            "user/login", Document{{"app_id", "2064"}, {"granted_rewards", iSaved}}, "", Key(iKey));
        EXPECT_EQ(reply.Code(), 0);
        return reply.Data()["force_data"]["reward"];
    };
    const Document first = login(1, {});
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]["id"], "1006");
    EXPECT_EQ(first[1]["id"], "3001");
    const std::string grant = first[0]["grant_id"];
    const std::string other = first[1]["grant_id"];
    EXPECT_NE(grant, other);
    // Not said to be saved: handed out again, with the same grant ids.
    EXPECT_EQ(login(1, {}), first);
    // Another account's grant names nothing of this one, and of its own only that one.
    const Document theirs = login(2, {grant, other});
    ASSERT_EQ(theirs.size(), 1u);
    EXPECT_EQ(login(2, {}), theirs);
    // Said to be saved: gone; saying it again changes nothing.
    const Document rest = login(1, {grant});
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0]["grant_id"], other);
    EXPECT_TRUE(login(1, {grant, other}).empty());
    EXPECT_TRUE(login(1, {grant, other}).empty());
    EXPECT_TRUE(login(1, {}).empty());
    // Names that are no grant id are refused as a malformed login.
    Reply bad = client->Post("user/login",
                             Document{{"app_id", "2064"}, {"granted_rewards", {"x1"}}}, "", Key(1));
    EXPECT_EQ(bad.Code(), 101);
}

TEST_F(ServerTest, OneInviterPerPlayer) {
    Account a = client->Login(Key(1), "Inviter");
    Account b = client->Login(Key(2), "Joiner");
    Account c = client->Login(Key(3), "Other");
    struct Case {
        const Account* who;
        std::string inviter;
        int code;
    } cases[] = {
        {&b, "", 0},        // installed without an invitation: nothing added
        {&b, b.id, 101},    // oneself
        {&b, "9999", 103},  // nobody
        {&b, "x1", 101},   {&b, a.id, 0}, {&b, a.id, 0},  // the same again changes nothing
        {&b, c.id, 101},                                  // a second inviter
    };
    for (const Case& cs : cases) {
        EXPECT_EQ(client->As(*cs.who, "activity/invite", {{"invite_id", cs.inviter}}).Code(),
                  cs.code)
            << cs.inviter;
    }
    Reply list = client->As(a, "activity/inviteList", {});
    ASSERT_EQ(list.Code(), 0);
    ASSERT_EQ(list.Data().size(), 1u);
    EXPECT_EQ(list.Data()[0]["user_id"], b.id);
    EXPECT_EQ(list.Data()[0]["nickname"], "Joiner");
    EXPECT_EQ(list.Data()[0]["avatar"], "a/1");
    EXPECT_TRUE(client->As(c, "activity/inviteList", {}).Data().empty());
}

// Tokens are kept in the database with the rest (any server process on it knows them), so a
// restart keeps the players logged in.
TEST_F(ServerTest, DataAndTokensSurviveARestart) {
    Account a = client->Login(Key(1), "Keeper");
    Account b = client->Login(Key(2));
    ASSERT_EQ(SetGold(a, "4242").Code(), 0);
    ASSERT_EQ(client->As(b, "activity/invite", {{"invite_id", a.id}}).Code(), 0);
    Restart();
    EXPECT_EQ(Ranking(a)["list"][0]["gold"], "4242");
    EXPECT_EQ(client->As(a, "activity/inviteList", {}).Data().size(), 1u);
    Account again = client->Login(Key(1), "Keeper");
    EXPECT_EQ(again.id, a.id);
    EXPECT_EQ(SetGold(again, "1").Code(), 0);
    EXPECT_EQ(Ranking(a)["list"][0]["gold"], "1");  // the older token still serves too
}

TEST_F(ServerTest, TheEventListComesFromItsTable) {
    Account a = client->Login(Key(1));
    // A fresh server lists the shipped schedule's event only.
    Reply first = client->As(a, "event/getEventListComplex", {});
    ASSERT_EQ(first.Code(), 0);
    ASSERT_EQ(first.Data()["event_list"].size(), 1u);
    EXPECT_EQ(first.Data()["event_list"][0]["event_id"], 1);
    EXPECT_EQ(first.Data()["receive_rank_reward"], Document::array());
    const std::int64_t nowMs = static_cast<std::int64_t>(std::time(nullptr)) * 1000;
    EventRow shown{1110,
                   1,
                   "Underground",
                   nowMs - 1000,
                   nowMs + 1000,
                   nowMs + 5000,
                   nowMs + 9000,
                   1110,
                   R"({"settings":{"buy_ratio":1.0,"build_ratio":1.0}})",
                   "[]"};
    EventRow later = shown;
    later.eventId = 1111;
    later.showStartTime = nowMs + 100000;
    server->Store().AddEvent(shown);
    server->Store().AddEvent(later);
    Reply listed = client->As(a, "event/getEventListComplex", {});
    const Document* added = nullptr;
    for (const Document& item : listed.Data()["event_list"]) {
        EXPECT_NE(item["event_id"], 1111);  // not shown yet
        if (item["event_id"] == 1110) {
            added = &item;
        }
    }
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(listed.Data()["event_list"].size(), 2u);
    EXPECT_EQ((*added)["start_time"], nowMs + 1000);
    EXPECT_EQ((*added)["reward"]["settings"]["buy_ratio"], 1.0);
    // A replaced instance is listed as it is now, never as it was read before.
    shown.title = "Underground_2";
    server->Store().AddEvent(shown);
    std::vector<std::string> titles;
    const Reply replaced = client->As(a, "event/getEventListComplex", {});
    for (const Document& item : replaced.Data()["event_list"]) {
        if (item["event_id"] == 1110) {
            titles.push_back(item["event_title"].get<std::string>());
        }
    }
    EXPECT_EQ(titles, std::vector<std::string>{"Underground_2"});
}

TEST_F(ServerTest, ReportsAreBoundedInSizeAndRate) {
    Account a = client->Login(Key(1));
    std::int64_t minute = 0;
    server->Api().SetClock([&minute] { return minute * 60; });
    const std::int64_t before = server->Store().ReportCount();
    Document report = {{"app_id", "2064"},
                       {"user_id", a.id},
                       {"version", "100"},
                       {"event_id", "3003001"},
                       {"value", std::string(20000, 'v') + "\n"},
                       {"time", 1},
                       {"user_level", 1},
                       {"gold", "10"},
                       {"diamond", 0},
                       {"point", 0}};
    ASSERT_EQ(client->Post("appdata/json", report, a.token).Code(), 0);
    EXPECT_EQ(server->Store().ReportCount(), before + 1);
    {
        Statement row = server->Store().Connection().Prepare(
            "SELECT length(value), user_id FROM app_data ORDER BY id DESC LIMIT 1");
        ASSERT_TRUE(row.Step());
        EXPECT_EQ(row.Int(0), static_cast<std::int64_t>(ServerApi::kMaxReportValueBytes));
        EXPECT_EQ(std::to_string(row.Int(1)), a.id);
    }
    // A report without a token is kept without an account; a mistyped one is refused.
    ASSERT_EQ(client->Post("appdata/json", report).Code(), 0);
    Document mistyped = report;
    mistyped["time"] = "now";
    EXPECT_EQ(client->Post("appdata/json", mistyped).Code(), 101);
    // At most kReportsPerMinute a minute from one sender.
    int accepted = 0;
    for (int i = 0; i < ServerStore::kReportsPerMinute + 5; ++i) {
        accepted += client->Post("appdata/json", report, a.token).Code() == 0 ? 1 : 0;
    }
    EXPECT_EQ(accepted, ServerStore::kReportsPerMinute - 1);
    minute = 1;
    EXPECT_EQ(client->Post("appdata/json", report, a.token).Code(), 0);
}

TEST_F(ServerTest, UnknownPathsAndMethods) {
    Account a = client->Login(Key(1));
    EXPECT_EQ(client->As(a, "user/unknown", {}).status, 404);
    EXPECT_EQ(client->As(a, "user/login/../admin", {}).status, 404);
    httplib::Client raw("127.0.0.1", server->Port());
    auto get = raw.Get("/user/login");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 404);
}

TEST_F(ServerTest, StoredNicknamesKeepThePlayersNameRule) {
    const struct {
        std::string sent;
        std::string stored;
    } cases[] = {
        {"  Ann  ", "Ann"},
        {"<b>Bob</b>", "bBob/b"},
        {std::string(40, 'x'), std::string(16, 'x')},
        {"Fifteen chars  _tail", "Fifteen chars  _"},
        {"Sixteen-charsXY  Z", "Sixteen-charsXY"},
        {"\xE5\x90\x8D\xE5\x89\x8D\xE2\x80\xAE",
         "\xE5\x90\x8D\xE5\x89\x8D"},  // a direction mark dropped
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        Reply reply = client->Post(
            "user/login", Document{{"app_id", "2064"}, {"user_id", ""}, {"nickname", c.sent}}, "",
            Key(900 + n++));
        ASSERT_EQ(reply.Code(), 0);
        EXPECT_EQ(reply.Data()["user"]["nickname"], c.stored);
    }
    // Nothing left of a name: a new account gets the game's default name, a named one keeps its
    // name.
    for (const std::string& blank :
         {std::string("\xE2\x80\x8B\xE2\x80\x8B"), std::string("   "), std::string()}) {
        SCOPED_TRACE(blank);
        const std::string key = Key(900 + n++);
        Reply fresh = client->Post(
            "user/login", Document{{"app_id", "2064"}, {"user_id", ""}, {"nickname", blank}}, "",
            key);
        ASSERT_EQ(fresh.Code(), 0);
        const std::string given = fresh.Data()["user"]["nickname"];
        EXPECT_EQ(given.size(), 13u);
        EXPECT_EQ(given.rfind("Player_", 0), 0u);
        EXPECT_EQ(ProfileName::Clean(given), given);
        Reply again = client->Post(
            "user/login", Document{{"app_id", "2064"}, {"user_id", ""}, {"nickname", blank}}, "",
            key);
        EXPECT_EQ(again.Data()["user"]["nickname"], given);
        client->Post("user/login",
                     Document{{"app_id", "2064"}, {"user_id", ""}, {"nickname", "Named"}}, "", key);
        again = client->Post("user/login",
                             Document{{"app_id", "2064"}, {"user_id", ""}, {"nickname", blank}}, "",
                             key);
        EXPECT_EQ(again.Data()["user"]["nickname"], "Named");
    }
    // A name beyond 64 bytes is refused, not cut (control characters are refused too, elsewhere).
    EXPECT_EQ(
        client
            ->Post("user/login",
                   Document{
                       {"app_id", "2064"}, {"user_id", ""}, {"nickname", std::string(10'000, 'y')}},
                   "", Key(990))
            .Code(),
        101);
    // The ranking rows carry the stored name.
    Account account = client->Login(Key(991), "  <i>Rena</i>  ");
    ASSERT_EQ(SetGold(account, "777").Code(), 0);
    bool found = false;
    const Document ranking = Ranking(account);
    for (const auto& row : ranking["list"]) {
        if (row["user_id"] == account.id) {
            found = true;
            EXPECT_EQ(row["nickname"], "iRena/i");
        }
    }
    EXPECT_TRUE(found);
}

// A token unused for its idle time is refused; each use keeps it alive, and a login hands out a
// fresh one.
TEST_F(ServerTest, ATokenExpiresAfterItsIdleTimeAndALoginRenewsIt) {
    std::atomic<std::int64_t> now{1'800'000'000};
    server->Api().SetClock([&now] { return now.load(); });
    const Account a = client->Login(Key(1));
    ASSERT_FALSE(a.token.empty());
    for (int use = 0; use < 3; ++use) {
        now += LoginTokens::kIdleSeconds - 1;
        EXPECT_EQ(SetGold(a, "5").Code(), 0) << "use " << use;
    }
    now += LoginTokens::kIdleSeconds;
    EXPECT_EQ(SetGold(a, "6").Code(), RequestFields::kUserNotExist);
    EXPECT_EQ(client->As(a, "rank/global", {{"name", "gold"}}).Code(),
              RequestFields::kUserNotExist);
    const Account renewed = client->Login(Key(1));
    EXPECT_EQ(renewed.id, a.id);
    EXPECT_NE(renewed.token, a.token);
    EXPECT_EQ(SetGold(renewed, "7").Code(), 0);
    EXPECT_EQ(SetGold(a, "8").Code(), RequestFields::kUserNotExist);
    EXPECT_EQ(Ranking(renewed)["list"][0]["gold"], "7");
    // Reports keep coming without a live token, kept under no account.
    EXPECT_EQ(client->Post("appdata/json", Document{{"app_id", "2064"}, {"event_id", "1"}}, a.token)
                  .Code(),
              0);
}

TEST_F(ServerTest, ConcurrentLoginsOfOneInstallMakeOneAccount) {
    std::vector<std::thread> threads;
    std::vector<std::string> ids(12);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        threads.emplace_back([&, i] {
            ServerClient own(server->Port());
            ids[i] = own.Login(Key(7)).id;
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 1u);
    EXPECT_FALSE(ids[0].empty());
    Statement count = server->Store().Connection().Prepare("SELECT COUNT(*) FROM users");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.Int(0), 1);
}

TEST_F(ServerTest, AFailingWriteTakesBackOnlyItself) {
    // Writes waiting together are committed together; one that fails (a reward for an account
    // that does not exist breaks a reference) must not take the others with it.
    std::vector<Account> accounts;
    for (int i = 0; i < 4; ++i) {
        accounts.push_back(client->Login(Key(10 + i)));
    }
    std::atomic<int> failed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int n = 1; n <= 50; ++n) {
                if (t % 2 == 0) {
                    RankValues values;
                    values.gold = std::to_string(t * 1000 + n);
                    server->Store().SetRankValues(std::stoll(accounts[t / 2].id), values);
                } else {
                    try {
                        server->Store().AddForcedReward(999999, {"1001", "1", "1"});
                    } catch (const StoreError&) {
                        ++failed;
                    }
                }
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_EQ(failed.load(), 4 * 50);
    for (int t = 0; t < 8; t += 2) {
        Statement gold =
            server->Store().Connection().Prepare("SELECT gold FROM users WHERE id = ?1");
        gold.Bind(1, std::stoll(accounts[t / 2].id));
        ASSERT_TRUE(gold.Step());
        EXPECT_EQ(gold.Text(0), std::to_string(t * 1000 + 50));
    }
    Statement rewards = server->Store().Connection().Prepare("SELECT COUNT(*) FROM forced_rewards");
    ASSERT_TRUE(rewards.Step());
    EXPECT_EQ(rewards.Int(0), 0);
}

// One thread serves every connection: a write waiting for its commit leaves the thread to the
// others, whose writes join the next group; each is answered once kept, reads beside them.
class OneThreadServerTest : public ServerTest {
  protected:
    void Configure(ServerOptions& options) override { options.threads = 1; }
};

TEST_F(OneThreadServerTest, WritesOfManyConnectionsAreEachKeptAndAnswered) {
    constexpr int kWriters = 24;
    constexpr int kWrites = 40;
    std::vector<Account> accounts;
    for (int i = 0; i < kWriters; ++i) {
        accounts.push_back(client->Login(Key(100 + i)));
    }
    std::atomic<int> refused{0};
    std::atomic<bool> writing{true};
    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w) {
        threads.emplace_back([&, w] {
            ServerClient mine(server->Port());
            for (int n = 1; n <= kWrites; ++n) {
                const Reply reply = mine.As(accounts[static_cast<std::size_t>(w)], "user/setInfo",
                                            {{"point", "0"},
                                             {"user_level", 3},
                                             {"user_exp", n % 3},
                                             {"extra_data", ""},
                                             {"gold", std::to_string(w * 1000 + n)},
                                             {"score", 48}});
                refused += reply.Code() == 0 ? 0 : 1;
            }
        });
    }
    std::thread reader([&] {
        ServerClient mine(server->Port());
        while (writing) {
            const Reply reply =
                mine.As(accounts[0], "rank/global", {{"name", "gold"}, {"new_rank", 1}});
            refused += reply.Code() == 0 ? 0 : 1;
        }
    });
    for (auto& t : threads) {
        t.join();
    }
    writing = false;
    reader.join();
    EXPECT_EQ(refused.load(), 0);
    // Every player's last upload is the one kept, and the ranking shows them all.
    for (int w = 0; w < kWriters; ++w) {
        Statement gold =
            server->Store().Connection().Prepare("SELECT gold FROM users WHERE id = ?1");
        gold.Bind(1, std::stoll(accounts[static_cast<std::size_t>(w)].id));
        ASSERT_TRUE(gold.Step());
        EXPECT_EQ(gold.Text(0), std::to_string(w * 1000 + kWrites));
    }
    const Document ranking = Ranking(accounts[0]);
    ASSERT_EQ(ranking["list"].size(), static_cast<std::size_t>(kWriters));
    EXPECT_EQ(ranking["list"][0]["gold"], std::to_string((kWriters - 1) * 1000 + kWrites));
}

TEST_F(ServerTest, TheLogNamesRequestsButNoSecrets) {
    Account a = client->Login(Key(1));
    // A gold amount no port, time or id in the log could spell by chance.
    const std::string gold = "918273645546372819";
    ASSERT_EQ(SetGold(a, gold).Code(), 0);
    client->Post("nope%0Aforged%20line", Document::object());
    client.reset();  // an idle kept-alive connection would hold the stop for its time-out
    server->Stop();

    std::ifstream in(dir / "server.log");
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("\"user/login\" http=200 code=0 user=" + a.id), std::string::npos);
    EXPECT_NE(log.find("\"user/setInfo\" http=200 code=0 user=" + a.id), std::string::npos);
    EXPECT_NE(log.find("\"nope?forged line\" http=404"), std::string::npos);
    EXPECT_EQ(log.find(a.token), std::string::npos);
    EXPECT_EQ(log.find(Key(1)), std::string::npos);
    EXPECT_EQ(log.find(gold), std::string::npos);
}

TEST(GameServerStart, OptionsThatCannotServe) {
    const fs::path dir =
        fs::temp_directory_path() / ("hx-server-start-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        std::string address;
        std::string certificate;
        std::string key;
        std::string database;
        const char* why;
    } cases[] = {
        {"0.0.0.0", "", "", (dir / "a.sqlite3").string(), "loopback addresses only"},
        {"192.168.1.4", "", "", (dir / "a.sqlite3").string(), "loopback addresses only"},
        {"0.0.0.0", (dir / "cert.pem").string(), "", (dir / "a.sqlite3").string(),
         "both a certificate and a private key"},
        {"0.0.0.0", (dir / "cert.pem").string(), (dir / "key.pem").string(),
         (dir / "a.sqlite3").string(), "cannot use the certificate"},
        {"127.0.0.1", "", "", (dir / "missing" / "a.sqlite3").string(), "cannot open"},
        {"127.0.0.1", "", "", "", "no database"},
    };
    for (const Case& c : cases) {
        ServerOptions options;
        options.address = c.address;
        options.certificate = c.certificate;
        options.privateKey = c.key;
        options.database = c.database;
        options.logFile = dir / "start.log";
        GameServer server(options);
        std::string error;
        EXPECT_FALSE(server.Start(&error)) << c.address;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    EXPECT_TRUE(GameServer::IsLoopback("127.0.0.1"));
    EXPECT_TRUE(GameServer::IsLoopback("127.3.4.5"));
    EXPECT_TRUE(GameServer::IsLoopback("::1"));
    EXPECT_FALSE(GameServer::IsLoopback("128.0.0.1"));
    EXPECT_FALSE(GameServer::IsLoopback("localhost.example.org"));
    fs::remove_all(dir);
}

// libpq is loaded by the first PostgreSQL connection, not with the program: a server on SQLite
// (as the one inside the game) never loads it; one on PostgreSQL loads it when it connects, and
// a libpq that cannot be loaded is the store's reason not to start, said as such. Each case in a
// process of its own (the tests before may have loaded libpq), the second with an empty file
// named libpq first on the library path.
TEST(GameServerStart, LibpqIsLoadedOnlyByAPostgresStore) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path dir =
        fs::temp_directory_path() / ("hx-server-libpq-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "lib");
    std::ofstream(dir / "lib" / "libpq.so.5").flush();
    const auto loaded = [] {
        void* handle = dlopen("libpq.so.5", RTLD_NOW | RTLD_NOLOAD);
        if (handle != nullptr) {
            dlclose(handle);
        }
        return handle != nullptr;
    };
    struct Case {
        const char* name;
        bool emptyLibpq;
        const char* why;  // the PostgreSQL store's reason not to start
        bool loadedAfter;
    } cases[] = {
        {"libpq present", false, "cannot connect to postgresql://127.0.0.1:9/hx", true},
        {"libpq unloadable", true, "cannot load libpq: ", false},
    };
    const char* before = std::getenv("LD_LIBRARY_PATH");
    const std::string previous = before != nullptr ? before : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.emptyLibpq) {
            // Read by the loader at the start of the process: the death test's child has it.
            setenv("LD_LIBRARY_PATH", (dir / "lib").c_str(), 1);
        }
        const auto run = [&] {
            int faults = 0;
            const auto fault = [&](const std::string& what) {
                std::fprintf(stderr, "%s\n", what.c_str());
                ++faults;
            };
            {
                ServerOptions options;
                options.database = dir / (std::string(c.emptyLibpq ? "b" : "a") + ".sqlite3");
                options.threads = 2;
                GameServer server(options);
                std::string error;
                if (!server.Start(&error)) {
                    fault("the SQLite server did not start: " + error);
                } else if (ServerClient(server.Port()).Login(Key(1)).token.empty()) {
                    fault("no login on the SQLite server");
                }
                if (loaded()) {
                    fault("libpq loaded by a server on SQLite");
                }
            }
            {
                ServerOptions options;
                // Port 9 on loopback is closed: the connection is refused.
                options.database = "postgresql://127.0.0.1:9/hx";
                options.threads = 2;
                GameServer server(options);
                std::string error;
                if (server.Start(&error)) {
                    fault("a PostgreSQL server started without its database");
                } else if (error.find(c.why) == std::string::npos) {
                    fault("the reason was: " + error);
                }
                if (loaded() != c.loadedAfter) {
                    fault(std::string("libpq is ") + (c.loadedAfter ? "not " : "") + "loaded");
                }
            }
            std::fflush(stderr);
            std::_Exit(faults == 0 ? 0 : 1);
        };
        EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
        if (before != nullptr) {
            setenv("LD_LIBRARY_PATH", previous.c_str(), 1);
        } else {
            unsetenv("LD_LIBRARY_PATH");
        }
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace hx::server::testing

namespace hx::server::testing {
namespace {

// The help page: GET "/hxfaq/" with the game's query gives the static HTML page; a POST there
// is no page, and other paths are not served as pages.
TEST(ServerFaqTest, TheFaqPageIsServedWithAnyQueryAndOnlyThere) {
    const fs::path dir =
        fs::temp_directory_path() / ("hx-server-faq-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        ServerOptions options;
        options.database = dir / "server.sqlite3";
        options.logFile = dir / "server.log";
        options.threads = 4;
        GameServer server(options);
        std::string error;
        ASSERT_TRUE(server.Start(&error)) << error;
        httplib::Client http("127.0.0.1", server.Port());
        auto page = http.Get(
            "/hxfaq/?&app_id=2064&device_id=a%20b%26c&user_id=&login_type=guest&version=100"
            "&platform=Android");
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 200);
        EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
        EXPECT_EQ(page->body, FaqPage());
        EXPECT_NE(page->body.find("<title>Halvornix: help and FAQ</title>"), std::string::npos);
        auto bare = http.Get("/hxfaq/");
        ASSERT_TRUE(bare);
        EXPECT_EQ(bare->status, 200);
        auto other = http.Get("/hxfaq/../server.sqlite3");
        ASSERT_TRUE(other);
        EXPECT_EQ(other->status, 404);
        auto posted = http.Post("/hxfaq/", "{}", "application/json");
        ASSERT_TRUE(posted);
        EXPECT_NE(posted->body, FaqPage());
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace hx::server::testing
