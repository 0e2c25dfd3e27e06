// What a statement tells of the rows it changed, on the store the suite runs on (SQLite, or
// PostgreSQL in test_server_postgres.*).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "server/PostgresConnection.h"
#include "server/SqliteConnection.h"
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

}  // namespace
}  // namespace hx::server::testing
