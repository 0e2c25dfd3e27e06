// What a statement tells of the rows it changed, on the store the suite runs on (SQLite, or
// PostgreSQL in test_server_postgres.*).
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/PostgresConnection.h"
#include "server/SqliteConnection.h"
#include "server/StoreBackend.h"
#include "tests/server/TestDatabase.h"

namespace hx::server::testing {
namespace {

TEST(SqlConnection, AStatementTellsTheRowsItsRunChangedAndNoneForAReadOrAMiss) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hx-sql-changes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        TestDatabase database(dir);
        std::unique_ptr<SqlConnection> db;
        if (TestDatabase::Postgres()) {
            db = std::make_unique<PostgresConnection>(database.Location());
        } else {
            db = std::make_unique<SqliteConnection>(database.Location());
        }
        db->Exec("CREATE TABLE items(id BIGINT PRIMARY KEY, name TEXT NOT NULL)");

        struct Case {
            const char* sql;
            std::int64_t changed;
        };
        // Each read and each miss follows a statement that changed rows, so a count left over
        // from the one before would show.
        const Case cases[] = {
            {"INSERT INTO items(id, name) VALUES (1, 'a'), (2, 'b'), (3, 'c')", 3},
            {"SELECT name FROM items WHERE id = 1", 0},
            {"UPDATE items SET name = 'x' WHERE id <= 2", 2},
            {"UPDATE items SET name = 'y' WHERE id = 99", 0},
            {"DELETE FROM items WHERE id = 3", 1},
            {"SELECT COUNT(*) FROM items", 0},
            {"UPDATE items SET name = 'z' WHERE id = 1 AND name = 'x'", 1},
            {"UPDATE items SET name = 'w' WHERE id = 1 AND name = 'x'", 0},
        };
        for (const Case& c : cases) {
            EXPECT_EQ(db->Prepare(c.sql).Change(), c.changed) << c.sql;
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(StoreBackend, OneStatementWritesCommittedTogetherFailAlone) {
    // Writes of one statement from many threads at once (committed in groups on SQLite): each
    // whose second row breaks the key fails whole, leaving neither of its rows, and takes no
    // other write with it.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hx-write-one-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        TestDatabase database(dir);
        std::unique_ptr<StoreBackend> backend = StoreBackend::Open(database.Location());
        backend->RunWrite(
            [](SqlConnection& db) {
                db.Prepare("CREATE TABLE items(id BIGINT PRIMARY KEY, name TEXT NOT NULL)").Run();
                db.Prepare("INSERT INTO items(id, name) VALUES (0, 'taken')").Run();
            },
            StoreBackend::Isolation::Serializable, {});
        constexpr int kThreads = 8;
        constexpr int kWrites = 100;
        std::atomic<int> failed{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (int n = 0; n < kWrites; ++n) {
                    const std::int64_t id = 1 + (t * kWrites + n) * 2;
                    const bool breaks = n % 3 == 0;
                    try {
                        const std::int64_t changed = backend->WriteOne(
                            "INSERT INTO items(id, name) SELECT ?1, 'first' UNION ALL SELECT ?2, "
                            "'second'",
                            [&](Statement& insert) {
                                insert.Bind(1, id).Bind(2, breaks ? std::int64_t{0} : id + 1);
                            },
                            {});
                        EXPECT_EQ(changed, 2);
                        EXPECT_FALSE(breaks);
                    } catch (const StoreError&) {
                        ++failed;
                        EXPECT_TRUE(breaks);
                    }
                }
            });
        }
        for (auto& thread : threads) {
            thread.join();
        }
        const int breaking = kThreads * ((kWrites + 2) / 3);
        EXPECT_EQ(failed.load(), breaking);
        Statement count = backend->Connection().Prepare("SELECT COUNT(*) FROM items");
        ASSERT_TRUE(count.Step());
        EXPECT_EQ(count.Int(0), 1 + 2 * (kThreads * kWrites - breaking));
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hx::server::testing
