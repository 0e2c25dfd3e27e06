// The server executable killed with SIGKILL while it acknowledges writes, several times over
// one database: the database stays whole and keeps every write it acknowledged.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <random>
#include <thread>

#include "server/PostgresConnection.h"
#include "server/SqliteConnection.h"
#include "tests/server/ServerClient.h"
#include "tests/server/ServerProcess.h"
#include "tests/server/TestDatabase.h"

namespace hx::server::testing {
namespace {

namespace fs = std::filesystem;

// The first column of the first row, read on a connection of its own.
std::string Query(const std::string& database, const std::string& sql) {
    std::unique_ptr<SqlConnection> db;
    if (TestDatabase::Postgres()) {
        db = std::make_unique<PostgresConnection>(database);
    } else {
        db = std::make_unique<SqliteConnection>(database);
    }
    Statement row = db->Prepare(sql);
    return row.Step() ? row.Text(0) : std::string();
}

TEST(ServerKillTest, KilledDuringAcknowledgedWritesKeepsThemAll) {
    const fs::path dir =
        fs::temp_directory_path() / ("hx-server-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const TestDatabase testDatabase(dir);
    const std::string& database = testDatabase.Location();
    constexpr int kWriters = 4;
    constexpr int kRounds = 5;
    std::mt19937 random(29);
    std::vector<std::int64_t> acknowledged(kWriters, 0);
    // Per writer: the writes sent since its last acknowledged one (each may have been kept).
    std::vector<std::vector<std::int64_t>> unanswered(kWriters);
    std::vector<std::string> ids(kWriters);
    std::int64_t next = 1;
    for (int round = 0; round < kRounds; ++round) {
        ServerProcess child(database, dir / "server.log", {"--threads", "32"});
        ASSERT_GT(child.pid, 0);
        ASSERT_GT(child.port, 0) << "round " << round;
        std::atomic<int> writes{0};
        std::atomic<int> loggedIn{0};
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w) {
            writers.emplace_back([&, w, base = next + w * 1000000] {
                ServerClient client(child.port);
                Account account = client.Login(Key(100 + w));
                if (account.id.empty()) {
                    return;
                }
                if (ids[w].empty()) {
                    ids[w] = account.id;
                }
                EXPECT_EQ(account.id, ids[w]);  // the account of every earlier round
                ++loggedIn;
                for (std::int64_t n = base;; ++n) {
                    unanswered[w].push_back(n);
                    Reply reply = client.As(account, "user/setInfo",
                                            {{"point", "0"},
                                             {"user_level", 1},
                                             {"user_exp", 1},
                                             {"gold", std::to_string(n)},
                                             {"score", 0}});
                    if (reply.Code() != 0) {
                        return;  // the server is gone
                    }
                    acknowledged[w] = n;
                    unanswered[w].clear();
                    ++writes;
                }
            });
        }
        // Kill at some moment while the writes go on (every writer logged in).
        const int atLeast = 20 + static_cast<int>(random() % 200);
        for (int i = 0; i < 50000 && (writes < atLeast || loggedIn < kWriters); ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        child.Kill();
        for (auto& t : writers) {
            t.join();
        }
        EXPECT_GE(writes.load(), atLeast) << "round " << round;
        if (!TestDatabase::Postgres()) {
            EXPECT_EQ(Query(database, "PRAGMA integrity_check"), "ok") << "round " << round;
        }
        for (int w = 0; w < kWriters; ++w) {
            ASSERT_FALSE(ids[w].empty());
            // No gold yet: the writer had none acknowledged.
            const std::string gold = Query(database, "SELECT gold FROM users WHERE id = " + ids[w]);
            const std::int64_t kept = gold.empty() ? 0 : std::stoll(gold);
            // Every acknowledged write is there; one in flight at a kill may be too.
            const std::vector<std::int64_t>& open = unanswered[w];
            EXPECT_TRUE(kept == acknowledged[w] ||
                        std::find(open.begin(), open.end(), kept) != open.end())
                << "round " << round << " writer " << w << ": kept " << kept << ", acknowledged "
                << acknowledged[w];
        }
        next += 100;
    }
    EXPECT_EQ(Query(database, "SELECT COUNT(*) FROM users"), std::to_string(kWriters));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace hx::server::testing
