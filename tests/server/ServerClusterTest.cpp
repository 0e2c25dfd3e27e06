// Two server executables on one PostgreSQL database behind nginx, with the shipped deployment's
// configuration (deploy/nginx: its site, TLS on a certificate of the test's own, and its proxy
// settings), rendered with the test's ports: every rule holds whichever process serves which
// request, and a login on one process serves on the other. Runs in the suite on PostgreSQL
// (it skips on SQLite, whose file one process serves).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/PostgresConnection.h"
#include "tests/server/NginxProcess.h"
#include "tests/server/ServerClient.h"
#include "tests/server/ServerProcess.h"
#include "tests/server/TestDatabase.h"

namespace hx::server::testing {
namespace {

namespace fs = std::filesystem;
using engine::json::Document;

constexpr int kHouse = 1003;

// Replaces every `from` in the text; false when there is none.
bool ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    bool found = false;
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
        found = true;
    }
    return found;
}

class ServerClusterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TestDatabase::Postgres()) {
            GTEST_SKIP() << "two server processes on one database need PostgreSQL";
        }
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("hx-server-cluster-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
        database = std::make_unique<TestDatabase>(dir);
        // Both trust nginx (on 127.0.0.1) to name the client.
        for (const char* name : {"a", "b"}) {
            processes.push_back(std::make_unique<ServerProcess>(
                database->Location(), dir / (std::string(name) + ".log"),
                std::vector<std::string>{"--proxy", "127.0.0.1"}));
            ASSERT_GT(processes.back()->port, 0) << "server " << name << " did not start";
        }
        const std::string certificate = (dir / "cert.pem").string();
        const std::string key = (dir / "key.pem").string();
        CommandOutput(
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
            "-keyout " +
            key + " -out " + certificate + " 2>/dev/null");
        ASSERT_TRUE(fs::exists(certificate)) << "openssl made no certificate";
        fs::permissions(key, fs::perms::others_read, fs::perm_options::add);
        nginx = std::make_unique<NginxProcess>("hx-cluster-nginx-", [&](const fs::path&) {
            std::string site;
            EXPECT_TRUE(Site(certificate, key, site));
            return site;
        });
        ASSERT_TRUE(nginx->Running()) << nginx->Missing();
    }
    void TearDown() override {
        nginx.reset();
        processes.clear();
        database.reset();
        if (!dir.empty()) {
            fs::remove_all(dir);
        }
    }

    // deploy/nginx/halvornix.conf with this test's two processes as its upstream, its TLS
    // server and its redirect on free loopback ports, and its proxy settings; then a plain
    // server in front of both processes and one in front of each (for "through this one").
    bool Site(const std::string& certificate, const std::string& key, std::string& site) {
        const fs::path deploy = fs::path(HALVORNIX_SOURCE_DIR) / "deploy" / "nginx";
        site = ReadFile(deploy / "halvornix.conf");
        const std::string proxy = (deploy / "halvornix-proxy.conf").string();
        tlsPort = FreeLoopbackPort();
        plainPort = FreeLoopbackPort();
        onePort[0] = FreeLoopbackPort();
        onePort[1] = FreeLoopbackPort();
        const std::string a = std::to_string(processes[0]->port);
        const std::string b = std::to_string(processes[1]->port);
        const std::string upstream = "server 127.0.0.1:" + a + ";\n    server 127.0.0.1:" + b + ";";
        bool ok = ReplaceAll(site,
                             "server 127.0.0.1:8641;\n    server 127.0.0.1:8642;\n    server "
                             "127.0.0.1:8643;\n    server 127.0.0.1:8644;",
                             upstream);
        ok = ReplaceAll(site, "listen 443 ssl http2;",
                        "listen 127.0.0.1:" + std::to_string(tlsPort) + " ssl http2;") &&
             ok;
        ok = ReplaceAll(site, "listen [::]:443 ssl http2;", "") && ok;
        ok = ReplaceAll(site, "listen 80;",
                        "listen 127.0.0.1:" + std::to_string(FreeLoopbackPort()) + ";") &&
             ok;
        ok = ReplaceAll(site, "listen [::]:80;", "") && ok;
        ok = ReplaceAll(site, "/etc/ssl/halvornix/fullchain.pem", certificate) && ok;
        ok = ReplaceAll(site, "/etc/ssl/halvornix/privkey.pem", key) && ok;
        ok = ReplaceAll(site, "include snippets/halvornix-proxy.conf;", "include " + proxy + ";") &&
             ok;
        site += "upstream halvornix_a {\n    server 127.0.0.1:" + a + ";\n    keepalive 8;\n}\n";
        site += "upstream halvornix_b {\n    server 127.0.0.1:" + b + ";\n    keepalive 8;\n}\n";
        const std::pair<int, const char*> plain[] = {
            {plainPort, "halvornix"}, {onePort[0], "halvornix_a"}, {onePort[1], "halvornix_b"}};
        for (const auto& [port, name] : plain) {
            site += "server {\n    listen 127.0.0.1:" + std::to_string(port) +
                    ";\n    location / {\n        proxy_pass http://" + name +
                    ";\n        include " + proxy + ";\n    }\n}\n";
        }
        return ok;
    }

    // The requests of the path each process has logged, once `total` are logged in all (the
    // log writes its lines within a tenth of a second).
    std::pair<int, int> Served(const std::string& path, int total) {
        std::pair<int, int> counts;
        for (int wait = 0; wait < 100; ++wait) {
            int* count = &counts.first;
            for (const char* log : {"a.log", "b.log"}) {
                const std::string text = ReadFile(dir / log);
                *count = 0;
                for (std::size_t at = text.find("\"" + path + "\""); at != std::string::npos;
                     at = text.find("\"" + path + "\"", at + 1)) {
                    ++*count;
                }
                count = &counts.second;
            }
            if (counts.first + counts.second >= total) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return counts;
    }

    fs::path dir;
    std::unique_ptr<TestDatabase> database;
    std::vector<std::unique_ptr<ServerProcess>> processes;
    std::unique_ptr<NginxProcess> nginx;
    int tlsPort = 0;
    int plainPort = 0;
    int onePort[2] = {0, 0};
};

Account Player(ServerClient& client, int n) {
    Document body = {{"app_id", "2064"}, {"user_id", ""},         {"nickname", "Isle"},
                     {"avatar", "a/1"},  {"platform", "desktop"}, {"platform_uid", ""}};
    Reply reply = client.Post("user/login", body, "", Key(n));
    EXPECT_EQ(reply.Code(), 0);
    if (reply.Code() != 0) {
        return {};
    }
    return {Key(n), reply.Data()["user"]["user_id"].get<std::string>(),
            reply.Data()["token"].get<std::string>()};
}

// The target's island with one fishing point (and a farm), shared through the first process;
// 50 steals of that fishing point by one friend, at once, spread by nginx over both processes:
// one is taken, the other 49 are refused as stolen already, and the point counts one steal.
TEST_F(ServerClusterTest, FiftyParallelStealsOfOneFishingPointGiveOneSuccess) {
    ServerClient client(plainPort);
    const Account target = Player(client, 1);
    const Account thief = Player(client, 2);
    ASSERT_EQ(client.As(thief, "activity/invite", {{"invite_id", target.id}}).Code(), 0);
    const Document point = {{"specialWorkerId", 21}, {"index", 0},
                            {"entityId", 7},         {"startWorkingTime", 300},
                            {"haveStolenCount", 0},  {"haveWateringCount", 0}};
    const Document farm = {{"specialWorkerId", 11}, {"index", 0},
                           {"entityId", 7},         {"startWorkingTime", 100},
                           {"haveStolenCount", 0},  {"haveWateringCount", 0}};
    ASSERT_EQ(client
                  .As(target, "social/shareResourceData",
                      {{"resource_data",
                        {{"houseId", kHouse},
                         {"user_id", target.id},
                         {"nickname", "Isle"},
                         {"user_level", 4},
                         {"gold", "1200"},
                         {"farmServerDataList", Document::array({farm})},
                         {"fishServerDataList", Document::array({point})}}}})
                  .Code(),
              0);
    const Document steal = {{"type", "stolen"},
                            {"target_uid", target.id},
                            {"steal_list", Document::array({{{"name", "fish"},
                                                             {"index", 0},
                                                             {"material", "gold"},
                                                             {"num", "25"},
                                                             {"houseId", kHouse},
                                                             {"work_id", 21}}})}};
    constexpr int kSteals = 50;
    std::vector<int> codes(kSteals, -1);
    std::mutex mutex;
    std::condition_variable go;
    int ready = 0;
    std::vector<std::thread> thieves;
    for (int i = 0; i < kSteals; ++i) {
        thieves.emplace_back([&, i] {
            ServerClient own(plainPort);  // a connection of its own: nginx spreads them
            own.Post("public/config", std::string("{}"));
            {
                std::unique_lock lock(mutex);
                ++ready;
                go.notify_all();
                go.wait(lock, [&] { return ready == kSteals; });
            }
            codes[static_cast<std::size_t>(i)] = own.As(thief, "social/interact", steal).Code();
        });
    }
    for (auto& t : thieves) {
        t.join();
    }
    int taken = 0;
    int refused = 0;
    for (int code : codes) {
        taken += code == 0;
        refused += code == 2203;
    }
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(refused, kSteals - 1);
    // Both processes served steals.
    const auto [servedA, servedB] = Served("social/interact", kSteals);
    EXPECT_GT(servedA, 0);
    EXPECT_GT(servedB, 0);
    EXPECT_EQ(servedA + servedB, kSteals);
    // The point counts one steal, and the target has one message of it.
    Reply own = client.As(target, "social/pullResourceData", {});
    ASSERT_EQ(own.Code(), 0);
    EXPECT_EQ(own.body["resource_data"]["fishServerDataList"][0]["haveStolenCount"], 1);
    Reply messages = client.As(target, "social/message", {{"msg_id", 0}, {"count", 50}});
    ASSERT_EQ(messages.Code(), 0);
    EXPECT_EQ(messages.Data()["msg_list"].size(), 1u);
}

// Daily limits counted over rows of their own (no key to clash on): one player waters ten
// friends' farms and offers twelve share boxes, all at once over both processes; three
// waterings and four boxes are taken, as the day allows, and the rest refused.
TEST_F(ServerClusterTest, DailyLimitsHoldOverBothProcessesAtOnce) {
    ServerClient client(plainPort);
    const Account actor = Player(client, 20);
    std::vector<Account> friends;
    for (int i = 0; i < 10; ++i) {
        friends.push_back(Player(client, 21 + i));
        ASSERT_EQ(client.As(friends.back(), "activity/invite", {{"invite_id", actor.id}}).Code(),
                  0);
    }
    std::vector<int> waterings(friends.size(), -1);
    std::vector<int> shares(12, -1);
    std::mutex mutex;
    std::condition_variable go;
    std::size_t ready = 0;
    const std::size_t all = waterings.size() + shares.size();
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < all; ++i) {
        threads.emplace_back([&, i] {
            ServerClient own(onePort[i % 2]);
            own.Post("public/config", std::string("{}"));
            {
                std::unique_lock lock(mutex);
                ++ready;
                go.notify_all();
                go.wait(lock, [&] { return ready == all; });
            }
            if (i < waterings.size()) {
                waterings[i] = own.As(actor, "social/interact",
                                      {{"type", "watering"}, {"target_uid", friends[i].id}})
                                   .Code();
            } else {
                const std::size_t n = i - waterings.size();
                shares[n] = own.As(actor, "social/chest",
                                   {{"chest_id", static_cast<int>(100 + n)},
                                    {"index", 0},
                                    {"item_list", Document::array({1023, 1024})}})
                                .Code();
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_EQ(std::count(waterings.begin(), waterings.end(), 0), 3);
    EXPECT_EQ(std::count(waterings.begin(), waterings.end(), 2201), 7);
    EXPECT_EQ(std::count(shares.begin(), shares.end(), 0), 4);
    EXPECT_EQ(std::count(shares.begin(), shares.end(), 2207), 8);
}

// A purchase paid to the store waits for the player's next login as a grant (a forced reward
// naming the product): logins at once through both processes hand it out once, and a later one
// through the other process does not again. A share box picked through one process is refused
// as a repeat through the other.
TEST_F(ServerClusterTest, AGrantOrAPickThroughOneProcessIsARepeatThroughTheOther) {
    ServerClient one(onePort[0]);
    ServerClient other(onePort[1]);
    const Account buyer = Player(one, 5);
    ASSERT_FALSE(buyer.id.empty());
    {
        PostgresConnection db(database->Location());
        db.Prepare(
              "INSERT INTO forced_rewards(user_id, product_id, value, type) VALUES (?1, '3001', "
              "'1', '1')")
            .Bind(1, std::stoll(buyer.id))
            .Run();
    }
    constexpr int kLogins = 20;
    std::atomic<int> granted{0};
    std::atomic<int> answered{0};
    std::vector<std::thread> logins;
    for (int i = 0; i < kLogins; ++i) {
        logins.emplace_back([&, i] {
            ServerClient own(onePort[i % 2]);
            Document body = {{"app_id", "2064"}, {"user_id", buyer.id}, {"nickname", "Isle"}};
            Reply reply = own.Post("user/login", body, "", buyer.key);
            if (reply.Code() == 0) {
                ++answered;
                granted += static_cast<int>(reply.Data()["force_data"]["reward"].size());
            }
        });
    }
    for (auto& t : logins) {
        t.join();
    }
    EXPECT_EQ(answered.load(), kLogins);
    EXPECT_EQ(granted.load(), 1);
    Reply later =
        other.Post("user/login", Document{{"app_id", "2064"}, {"nickname", "Isle"}}, "", buyer.key);
    ASSERT_EQ(later.Code(), 0);
    EXPECT_TRUE(later.Data()["force_data"]["reward"].empty());
    // (The first login's token is gone: an account keeps its newest few.)
    const Account picker{buyer.key, buyer.id, later.Data()["token"].get<std::string>()};

    // A share box of a friend: picked through the first process, a repeat through the second.
    const Account owner = Player(one, 6);
    ASSERT_EQ(one.As(picker, "activity/invite", {{"invite_id", owner.id}}).Code(), 0);
    ASSERT_EQ(one.As(owner, "social/chest",
                     {{"chest_id", 1},
                      {"index", 0},
                      {"item_list", Document::array({1023, 1024, 1025, 1026})}})
                  .Code(),
              0);
    EXPECT_EQ(
        one.As(picker, "social/chest", {{"chest_id", 1}, {"index", 1}, {"target_uid", owner.id}})
            .Code(),
        0);
    EXPECT_EQ(
        other.As(picker, "social/chest", {{"chest_id", 1}, {"index", 2}, {"target_uid", owner.id}})
            .Code(),
        2204);
}

// Ranking values written at once by many players over both processes (each write locks only
// its player's row), and by one player many times: none is lost, and the one player keeps one
// of its own writes whole.
TEST_F(ServerClusterTest, RankingWritesAtOnceOverBothProcessesAreAllKept) {
    ServerClient client(plainPort);
    constexpr int kPlayers = 12;
    constexpr int kRepeats = 12;
    std::vector<Account> players;
    // The last one only repeats.
    for (int i = 0; i <= kPlayers; ++i) {
        players.push_back(Player(client, 40 + i));
    }
    auto values = [](int gold, int level) {
        return Document{{"point", "0"},
                        {"user_level", level},
                        {"user_exp", level},
                        {"gold", std::to_string(gold)},
                        {"score", 0}};
    };
    std::vector<int> codes(kPlayers + kRepeats, -1);
    std::mutex mutex;
    std::condition_variable go;
    std::size_t ready = 0;
    std::vector<std::thread> writers;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        writers.emplace_back([&, i] {
            ServerClient own(onePort[i % 2]);
            own.Post("public/config", std::string("{}"));
            {
                std::unique_lock lock(mutex);
                ++ready;
                go.notify_all();
                go.wait(lock, [&] { return ready == codes.size(); });
            }
            const int n = static_cast<int>(i);
            // The first players' own writes; then the last player's repeats, gold and level
            // paired so a mix of two writes shows.
            codes[i] = n < kPlayers ? own.As(players[i], "user/setInfo", values(1000 + n, 2)).Code()
                                    : own.As(players.back(), "user/setInfo",
                                             values(90000 + n, 3 + n - kPlayers))
                                          .Code();
        });
    }
    for (auto& t : writers) {
        t.join();
    }
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 0), static_cast<long>(codes.size()));
    Document ranking = client.As(players[0], "rank/global", {{"name", "gold"}}).Data();
    ASSERT_EQ(ranking["list"].size(), static_cast<std::size_t>(kPlayers + 1));
    // The repeated player leads with one of its writes, whole.
    const int gold = std::stoi(ranking["list"][0]["gold"].get<std::string>());
    EXPECT_EQ(ranking["list"][0]["user_id"], players.back().id);
    ASSERT_GE(gold, 90000 + kPlayers);
    EXPECT_EQ(ranking["list"][0]["user_level"], 3 + gold - 90000 - kPlayers);
    for (int i = 0; i < kPlayers; ++i) {
        EXPECT_EQ(ranking["list"][static_cast<std::size_t>(kPlayers - i)]["gold"],
                  std::to_string(1000 + i));
    }
}

// A login on one process, its token used on the other; what one process writes the other's
// ranking shows at once (its cached page knows it is out of date).
TEST_F(ServerClusterTest, ALoginOnOneProcessServesOnTheOther) {
    ServerClient one(onePort[0]);
    ServerClient other(onePort[1]);
    const Account a = Player(one, 7);
    ASSERT_FALSE(a.token.empty());
    const Document gold = {
        {"point", "0"}, {"user_level", 3}, {"user_exp", 9}, {"gold", "5000"}, {"score", 0}};
    Document ranking = one.As(a, "rank/global", {{"name", "gold"}}).Data();
    EXPECT_EQ(ranking["mypos"], -1);
    ASSERT_EQ(other.As(a, "user/setInfo", gold).Code(), 0);
    ranking = one.As(a, "rank/global", {{"name", "gold"}}).Data();
    ASSERT_EQ(ranking["list"].size(), 1u);
    EXPECT_EQ(ranking["list"][0]["gold"], "5000");
    EXPECT_EQ(ranking["mypos"], 0);
    // A token unknown to both is refused by both.
    Account forged = a;
    forged.token = std::string(64, 'f');
    EXPECT_EQ(one.As(forged, "rank/global", {{"name", "gold"}}).Code(), 103);
    EXPECT_EQ(other.As(forged, "rank/global", {{"name", "gold"}}).Code(), 103);
}

// nginx ends TLS with the shipped site's settings and passes the request on; a body past the
// proxy's 64 KiB is refused by nginx itself.
TEST_F(ServerClusterTest, TheShippedSiteEndsTlsAndBoundsTheBody) {
    auto post = [&](const std::string& body) {
        const fs::path request = dir / "request.txt";
        WriteFile(request,
                  "POST /user/login HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Install-Key: " + Key(9) +
                      "\r\nContent-Type: application/json\r\nConnection: close\r\n"
                      "Content-Length: " +
                      std::to_string(body.size()) + "\r\n\r\n" + body);
        return CommandOutput("timeout 20 openssl s_client -quiet -connect 127.0.0.1:" +
                             std::to_string(tlsPort) + " < " + request.string() + " 2>/dev/null");
    };
    const std::string login = post(R"({"app_id":"2064","nickname":"Tls"})");
    EXPECT_EQ(login.rfind("HTTP/1.1 200", 0), 0u) << login.substr(0, 200);
    EXPECT_NE(login.find("\"code\":0"), std::string::npos) << login.substr(0, 400);
    const std::string large =
        post(R"({"app_id":"2064","nickname":")" + std::string(70 * 1024, 'x') + "\"}");
    EXPECT_EQ(large.rfind("HTTP/1.1 413", 0), 0u) << large.substr(0, 200);
}

}  // namespace
}  // namespace hx::server::testing
