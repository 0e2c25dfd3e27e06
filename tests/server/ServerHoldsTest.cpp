// The server against hostile clients on loopback: bodies of any size and framing are refused
// before they are buffered, slow and idle connections leave everyone else served, deadlines and
// the per-address cap close what holds on too long or comes too often, and the write-ahead log
// stays bounded under sustained writes while reads go on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "server/GameServer.h"
#include "tests/server/ServerClient.h"
#include "tests/server/ServerFixture.h"
#include "tests/server/ServerProcess.h"

namespace hx::server::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using engine::json::Document;

// A folder of its own for a test that runs the server executable.
class ServerProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("hx-server-holds-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        database = std::make_unique<TestDatabase>(dir);
    }
    void TearDown() override {
        database.reset();
        fs::remove_all(dir);
    }
    fs::path dir;
    std::unique_ptr<TestDatabase> database;
};

std::string Address(int n) {
    return "127.0.0." + std::to_string(2 + n % 200);
}

TEST_F(ServerProcessTest, AChunkedBodyOfAnySizeIsRefusedInBoundedMemory) {
    ServerProcess server(database->Location(), dir / "server.log");
    ASSERT_GT(server.port, 0);
    const int fd = ConnectFrom("127.0.0.1", server.port);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(SendAll(fd,
                        "POST /user/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                        "application/json\r\nTransfer-Encoding: chunked\r\n\r\n"));
    // 400 MB in chunks of 64 KiB, sent while the server takes them.
    constexpr std::size_t kChunk = 64 * 1024;
    constexpr std::size_t kTotal = 400u * 1000u * 1000u;
    const std::string chunk = "10000\r\n" + std::string(kChunk, 'x') + "\r\n";
    std::size_t sent = 0;
    while (sent < kTotal) {
        pollfd ready{fd, POLLOUT, 0};
        if (poll(&ready, 1, 20000) <= 0 || !SendAll(fd, chunk)) {
            break;  // refused: the server stopped reading and closed
        }
        sent += kChunk;
    }
    const std::string answer = ReadFor(fd, 2000);
    close(fd);
    EXPECT_LT(sent, kTotal) << "the whole body was taken";
    if (!answer.empty()) {
        EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer.substr(0, 80);
    }
    EXPECT_GT(server.PeakMemory(), 0u);
    EXPECT_LT(server.PeakMemory(), 150u * 1000u * 1000u);
    // The server goes on serving.
    ServerClient client(server.port);
    EXPECT_FALSE(client.Login(Key(1)).token.empty());
}

TEST_F(ServerProcessTest, SlowAndIdleConnectionsLeaveOrdinaryRequestsAnsweredWithinASecond) {
    ASSERT_GE(RaiseFileLimit(), 5000u) << "the test needs room for 4,600 sockets";
    ServerProcess server(database->Location(), dir / "server.log");
    ASSERT_GT(server.port, 0);
    // From a hundred client addresses (each under the per-address cap): 2,000 connections that
    // send nothing and 300 that send half a header and then a byte now and then.
    std::vector<int> idle;
    std::vector<int> slow;
    for (int i = 0; i < 2000; ++i) {
        const int fd = ConnectFrom(Address(i % 100), server.port);
        ASSERT_GE(fd, 0) << i;
        idle.push_back(fd);
    }
    for (int i = 0; i < 300; ++i) {
        const int fd = ConnectFrom(Address(100 + i % 100), server.port);
        ASSERT_GE(fd, 0) << i;
        ASSERT_TRUE(SendAll(fd, "POST /user/login HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: "));
        slow.push_back(fd);
    }
    for (int n = 0; n < 20; ++n) {
        for (int fd : slow) {
            SendAll(fd, "z");  // a slow client's next byte
        }
        ServerClient client(server.port);
        const auto started = Clock::now();
        const Account account = client.Login(Key(100 + n));
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        EXPECT_FALSE(account.token.empty()) << "request " << n;
        EXPECT_LT(seconds, 1.0) << "request " << n;
    }
    // The idle ones are still open (they were not refused to make room).
    int open = 0;
    for (int fd : idle) {
        pollfd check{fd, POLLIN, 0};
        open += poll(&check, 1, 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(open, 2000);
    for (int fd : idle) {
        close(fd);
    }
    for (int fd : slow) {
        close(fd);
    }
}

// Deadlines and the per-address cap, on a server with short limits.
class ServerLimitsTest : public ServerFixture {
  protected:
    void Configure(ServerOptions& options) override {
        options.limits.idleTimeout = std::chrono::milliseconds(400);
        options.limits.headerTimeout = std::chrono::milliseconds(400);
        options.limits.bodyTimeout = std::chrono::milliseconds(400);
        options.limits.maxConnectionsPerAddress = 4;
    }
    static std::string Login(int n) {
        const std::string body = R"({"app_id":"2064","nickname":"Raw"})";
        return "POST /user/login HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Install-Key: " + Key(n) +
               "\r\nContent-Type: application/json\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body;
    }
    // Whether the connection answers a request with 200.
    static bool Answers(int fd, int n) {
        return SendAll(fd, Login(n)) && ReadFor(fd, 5000).rfind("HTTP/1.1 200", 0) == 0;
    }
};

TEST_F(ServerLimitsTest, ConnectionsPastTheirDeadlineAreClosed) {
    const struct {
        const char* name;
        std::string sent;
    } cases[] = {
        {"idle from the start", ""},
        {"idle after a request", Login(1)},
        {"half a header", "POST /user/login HTTP/1.1\r\nHost: 127"},
        {"half a body",
         "POST /user/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\n{\"app"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int fd = ConnectFrom("127.0.0.2", server->Port());
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(SendAll(fd, c.sent));
        // Closed after its deadline (the bound is one only a connection held open reaches).
        EXPECT_TRUE(ClosedWithin(fd, 10000));
        close(fd);
    }
    // A connection that keeps to its deadlines is served again and again.
    const int fd = ConnectFrom("127.0.0.2", server->Port());
    ASSERT_GE(fd, 0);
    for (int n = 0; n < 3; ++n) {
        EXPECT_TRUE(Answers(fd, 10 + n));
    }
    close(fd);
}

TEST_F(ServerLimitsTest, OneAddressGetsItsCapOfConnectionsAndOthersStillGetTheirs) {
    std::vector<int> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(ConnectFrom("127.0.0.2", server->Port()));
        ASSERT_GE(held.back(), 0);
        ASSERT_TRUE(Answers(held.back(), i));
    }
    // The fifth from that address is closed at once; another address is served.
    const int refused = ConnectFrom("127.0.0.2", server->Port());
    ASSERT_GE(refused, 0);
    EXPECT_TRUE(ClosedWithin(refused, 10000));
    close(refused);
    const int other = ConnectFrom("127.0.0.3", server->Port());
    ASSERT_GE(other, 0);
    EXPECT_TRUE(Answers(other, 10));
    close(other);
    // A place given back is taken again.
    close(held.back());
    held.pop_back();
    bool again = false;
    for (int attempt = 0; attempt < 100 && !again; ++attempt) {
        const int fd = ConnectFrom("127.0.0.2", server->Port());
        again = fd >= 0 && Answers(fd, 11);
        close(fd);
        if (!again) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the close in flight
        }
    }
    EXPECT_TRUE(again);
    for (int fd : held) {
        close(fd);
    }
}

// Behind a reverse proxy (nginx at 127.0.0.9): its connections are not held to one address's
// cap, and the limits per client count the client it names in X-Real-IP; any other peer's
// X-Real-IP is not believed.
class ServerProxyTest : public ServerLimitsTest {
  protected:
    void Configure(ServerOptions& options) override {
        ServerLimitsTest::Configure(options);
        options.limits.proxies = {"127.0.0.9"};
    }
    // One minute of the server's clock for the whole test.
    void Started(GameServer& started) override {
        started.Api().SetClock([] { return std::int64_t{1'800'000'000}; });
    }
    // A report with the client named in X-Real-IP (none when empty): its reply code.
    static int Report(int fd, const std::string& client) {
        const std::string body = R"({"app_id":"2064","event_id":"3003001","value":"v"})";
        std::string request = "POST /appdata/json HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        if (!client.empty()) {
            request += "X-Real-IP: " + client + "\r\n";
        }
        request +=
            "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\n\r\n" + body;
        if (!SendAll(fd, request)) {
            return -1;
        }
        const std::string answer = ReadFor(fd, 5000);
        const std::size_t code = answer.find("{\"code\":");
        return code == std::string::npos ? -1 : std::atoi(answer.c_str() + code + 8);
    }
};

TEST_F(ServerProxyTest, AProxysConnectionsAreNotCappedAndItNamesTheClient) {
    std::vector<int> held;
    for (int i = 0; i < 12; ++i) {
        held.push_back(ConnectFrom("127.0.0.9", server->Port()));
        ASSERT_GE(held.back(), 0);
        EXPECT_TRUE(Answers(held.back(), i)) << "connection " << i << " of the proxy";
    }
    // Reports a minute count per client the proxy names: a full minute for one client leaves
    // another its own. (Each on a new connection of the proxy: the held ones time out idle.)
    auto viaProxy = [&](const std::string& client) {
        const int fd = ConnectFrom("127.0.0.9", server->Port());
        if (fd < 0) {
            return -1;
        }
        const int code = Report(fd, client);
        close(fd);
        return code;
    };
    int kept = 0;
    for (int i = 0; i < ServerStore::kReportsPerMinute + 3; ++i) {
        kept += viaProxy("203.0.113.7") == 0;
    }
    EXPECT_EQ(kept, ServerStore::kReportsPerMinute);
    EXPECT_EQ(viaProxy("203.0.113.8"), 0);
    // A client that is no proxy cannot name another client: its reports are its own.
    const int direct = ConnectFrom("127.0.0.10", server->Port());
    ASSERT_GE(direct, 0);
    kept = 0;
    for (int i = 0; i < ServerStore::kReportsPerMinute + 3; ++i) {
        kept += Report(direct, "198.51.100." + std::to_string(i)) == 0;
    }
    EXPECT_EQ(kept, ServerStore::kReportsPerMinute);
    close(direct);
    for (int fd : held) {
        close(fd);
    }
}

// 50,000 writes from eight clients while two others read: the log is emptied as it goes and
// never grows past a bound.
TEST_F(ServerProcessTest, TheLogStaysBoundedOverFiftyThousandWrites) {
    if (TestDatabase::Postgres()) {
        GTEST_SKIP() << "SQLite's write-ahead log (PostgreSQL keeps its own)";
    }
    ServerProcess server(database->Location(), dir / "server.log");
    ASSERT_GT(server.port, 0);
    constexpr int kWriters = 8;
    constexpr int kWrites = 50000;
    constexpr int kAccountsPerWriter = 8;
    const fs::path wal = dir / "server.sqlite3-wal";
    std::atomic<bool> done{false};
    std::atomic<std::uintmax_t> largest{0};
    std::thread watcher([&] {
        while (!done) {
            std::error_code ec;
            const std::uintmax_t size = fs::file_size(wal, ec);
            if (!ec && size > largest) {
                largest = size;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    std::atomic<int> next{0};
    std::atomic<int> failed{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w) {
        threads.emplace_back([&, w] {
            ServerClient client(server.port);
            std::vector<Account> accounts;
            for (int a = 0; a < kAccountsPerWriter; ++a) {
                accounts.push_back(client.Login(Key(1000 + w * kAccountsPerWriter + a)));
            }
            for (int n; (n = next++) < kWrites;) {
                const Account& account = accounts[static_cast<std::size_t>(n) % accounts.size()];
                const Reply reply = client.As(account, "user/setInfo",
                                              {{"point", "0"},
                                               {"user_level", 1 + n % 50},
                                               {"user_exp", n},
                                               {"extra_data", std::string(900, 'e')},
                                               {"gold", std::to_string(1000000 + n)},
                                               {"score", 0}});
                failed += reply.Code() == 0 ? 0 : 1;
            }
        });
    }
    for (int r = 0; r < 2; ++r) {
        threads.emplace_back([&] {
            ServerClient client(server.port);
            const Account reader = client.Login(Key(3000));
            while (next < kWrites) {
                client.As(reader, "rank/global", {{"name", "gold"}, {"new_rank", 1}});
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    done = true;
    watcher.join();
    EXPECT_EQ(failed.load(), 0);
    EXPECT_GT(largest.load(), 0u);
    EXPECT_LT(largest.load(), 64u * 1000u * 1000u);
}

// A second server process over the first one's SQLite file is refused at its start, with a
// line that says why, and the first goes on serving (two processes would each hand out the
// same event order numbers).
TEST_F(ServerProcessTest, ASecondProcessOnTheSameFileIsRefused) {
    if (TestDatabase::Postgres()) {
        GTEST_SKIP() << "several processes share a PostgreSQL database by design";
    }
    ServerProcess first(database->Location(), dir / "first.log");
    ASSERT_GT(first.port, 0);
    ServerClient client(first.port);
    const Account account = client.Login(Key(1));
    ServerProcess second(database->Location(), dir / "second.log");
    ASSERT_EQ(second.port, 0) << "the second process serves too";
    int status = 0;
    ASSERT_EQ(waitpid(second.pid, &status, 0), second.pid);
    second.pid = 0;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    // Refused for what it is, not as a database that stayed busy.
    std::ifstream log(dir / "second.log");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("in use by another process"), std::string::npos) << text;
    EXPECT_EQ(client.As(account, "rank/global", {{"name", "gold"}, {"new_rank", 1}}).Code(), 0);
}

}  // namespace
}  // namespace hx::server::testing
