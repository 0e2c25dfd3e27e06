// The server executable killed with SIGKILL while it acknowledges writes, several times over
// one database: the database stays whole and keeps every write it acknowledged.
#include <sqlite3.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <thread>

#include "tests/server/ServerClient.h"
#include "tests/server/ServerProcess.h"

namespace hx::server::testing {
namespace {

namespace fs = std::filesystem;

// Gives the first column of the first row as text. A failed open, a bad statement, no row and a
// NULL value all give an empty string, which fails the comparisons below and makes std::stoll
// throw.
std::string Query(const fs::path& database, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string result;
    // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database. Write
    // access lets SQLite recover a write-ahead log that the killed process left behind.
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            result = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        }
        // The text belongs to the statement, so it is copied into the result before this; the
        // connection closes fully only once its statements are finalized.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

TEST(ServerKillTest, KilledDuringAcknowledgedWritesKeepsThemAll) {
    const fs::path dir =
        fs::temp_directory_path() / ("hx-server-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path database = dir / "server.sqlite3";
    constexpr int kWriters = 4;
    constexpr int kRounds = 5;
    // The fixed seed gives each run the same write thresholds; the exact moment of the kill still
    // varies.
    std::mt19937 random(29);
    std::vector<std::int64_t> acknowledged(kWriters, 0);
    std::vector<std::string> ids(kWriters);
    std::int64_t next = 1;
    for (int round = 0; round < kRounds; ++round) {
        ServerProcess child(database, dir / "server.log", {"--threads", "32"});
        ASSERT_GT(child.pid, 0);
        ASSERT_GT(child.port, 0) << "round " << round;
        std::atomic<int> writes{0};
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w) {
            // Each thread touches only its own element of ids and acknowledged, and the main
            // thread reads them after the join, so they need no lock. In round 0 the writers count
            // from 1, 1000001, 2000001 and 3000001.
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
                for (std::int64_t n = base;; ++n) {
                    Reply reply = client.As(account, "user/setInfo",
                                            {{"point", "0"},
                                             {"user_level", 1},
                                             {"user_exp", 1},
                                             {"gold", std::to_string(n)},
                                             {"score", 0}});
                    if (reply.Code() != 0) {
                        return;  // the server is gone
                    }
                    // Set only after the reply, so it can trail the database by one write: with 7
                    // acknowledged and the reply to 8 lost, the row may hold 7 or 8.
                    acknowledged[w] = n;
                    ++writes;
                }
            });
        }
        // Kill at some moment while the writes go on.
        const int atLeast = 20 + static_cast<int>(random() % 200);
        // Waits for 20 to 219 acknowledged writes, but gives up after 20000 sleeps (at least 4
        // seconds), so a stalled server fails the count below instead of hanging.
        for (int i = 0; i < 20000 && writes < atLeast; ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // Must come before the joins: a writer that has logged in leaves its loop only when a
        // request fails.
        child.Kill();
        for (auto& t : writers) {
            t.join();
        }
        EXPECT_GE(writes.load(), atLeast) << "round " << round;
        EXPECT_EQ(Query(database, "PRAGMA integrity_check"), "ok") << "round " << round;
        for (int w = 0; w < kWriters; ++w) {
            ASSERT_FALSE(ids[w].empty());
            const std::int64_t kept =
                std::stoll(Query(database, "SELECT gold FROM users WHERE id = " + ids[w]));
            // Every acknowledged write is there; the one in flight at the kill may be too.
            EXPECT_GE(kept, acknowledged[w]) << "round " << round << " writer " << w;
            EXPECT_LE(kept, acknowledged[w] + 1) << "round " << round << " writer " << w;
        }
        next += 100;
    }
    // Every round logs in with the same four keys, so a restart must find the accounts again, not
    // add new ones.
    EXPECT_EQ(Query(database, "SELECT COUNT(*) FROM users"), std::to_string(kWriters));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace hx::server::testing
