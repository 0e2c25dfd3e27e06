// The PostgreSQL connection's transactions, whose BEGIN travels with their first statement and
// whose COMMIT travels with what runs after it (a write of one statement in one round trip), and
// the backend's counters advanced with a write's commit. PostgreSQL run only (on SQLite they
// skip).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/PostgresBackend.h"
#include "server/PostgresConnection.h"
#include "server/ServerStore.h"
#include "tests/server/TestDatabase.h"

namespace hx::server::testing {
namespace {

class PostgresConnectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TestDatabase::Postgres()) {
            GTEST_SKIP() << "runs on PostgreSQL (test_server_postgres.*)";
        }
        database = std::make_unique<TestDatabase>(std::filesystem::temp_directory_path());
        PostgresConnection setup(database->Location());
        setup.Exec(
            "CREATE TABLE items(id BIGINT PRIMARY KEY, name TEXT NOT NULL); CREATE SEQUENCE "
            "items_after");
    }
    std::int64_t Count(PostgresConnection& db) {
        Statement count = db.Prepare("SELECT COUNT(*) FROM items");
        return count.Step() ? count.Int(0) : -1;
    }
    // The sequence's value as `after` statements leave it (1 before any).
    std::int64_t AfterValue(PostgresConnection& db) {
        Statement read = db.Prepare("SELECT last_value + is_called::int FROM items_after");
        return read.Step() ? read.Int(0) : -1;
    }
    static void Insert(PostgresConnection& db, std::int64_t id, const std::string& name) {
        db.Prepare("INSERT INTO items(id, name) VALUES (?1, ?2)").Bind(1, id).Bind(2, name).Run();
    }
    // A connection to the table holding row 1 only.
    std::unique_ptr<PostgresConnection> WithRowOne() {
        auto db = std::make_unique<PostgresConnection>(database->Location());
        db->Exec("TRUNCATE items");
        Insert(*db, 1, "one");
        return db;
    }
    // Another connection sees `rows` rows and the sequence at `after`; `db` serves on (a failed
    // statement's preparation included).
    void ExpectHeld(PostgresConnection& db, std::int64_t rows, std::int64_t after) {
        PostgresConnection other(database->Location());
        EXPECT_EQ(Count(other), rows);
        EXPECT_EQ(AfterValue(other), after);
        EXPECT_NO_THROW(Insert(db, 9, "nine"));
        EXPECT_EQ(Count(other), rows + 1);
    }
    // `run` throws a PostgresError with the SQLSTATE.
    static void ExpectState(const std::function<void()>& run, const std::string& state) {
        try {
            run();
            ADD_FAILURE() << "it returned; expected " << state;
        } catch (const PostgresError& error) {
            EXPECT_EQ(error.SqlState(), state) << error.what();
        }
    }

    std::unique_ptr<TestDatabase> database;
};

// Each case: what the transaction does, whether its commit holds, and whether the statement
// run after the commit ran.
TEST_F(PostgresConnectionTest, ATransactionsCommitAndWhatComesAfterItHoldOnlyTogether) {
    struct Case {
        const char* what;
        void (*work)(PostgresConnection&);
        bool commits;       // CommitThen returns (else throws)
        const char* state;  // the SQLSTATE thrown, when it throws
        std::int64_t rows;  // rows in the table afterwards
        bool afterRan;
    };
    const Case cases[] = {
        {"one statement", [](PostgresConnection& db) { Insert(db, 2, "two"); }, true, "", 2, true},
        {"two statements",
         [](PostgresConnection& db) {
             Insert(db, 2, "two");
             Insert(db, 3, "three");
         },
         true, "", 3, true},
        {"no statement", [](PostgresConnection&) {}, true, "", 1, true},
        // The failing statement is the first: it went with the BEGIN.
        {"a taken key first",
         [](PostgresConnection& db) {
             try {
                 Insert(db, 1, "again");
             } catch (const PostgresError&) {
             }
         },
         false, "25P02", 1, false},
        {"a taken key after a row",
         [](PostgresConnection& db) {
             Insert(db, 2, "two");
             try {
                 Insert(db, 1, "again");
             } catch (const PostgresError&) {
             }
         },
         false, "25P02", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<PostgresConnection> db = WithRowOne();
        const std::int64_t before = AfterValue(*db);
        db->BeginWrite();
        c.work(*db);
        if (c.commits) {
            EXPECT_NO_THROW(db->CommitThen({"SELECT nextval('items_after')"}));
        } else {
            ExpectState([&] { db->CommitThen({"SELECT nextval('items_after')"}); }, c.state);
            db->Rollback();
        }
        ExpectHeld(*db, c.rows, before + (c.afterRan ? 1 : 0));
    }
}

TEST_F(PostgresConnectionTest, AFailedStatementTellsItsStateAndTheReadSnapshotHoldsAcrossQueries) {
    PostgresConnection db(database->Location());
    Insert(db, 1, "one");
    auto prepared = [&] {
        Statement count = db.Prepare("SELECT COUNT(*) FROM pg_prepared_statements");
        return count.Step() ? count.Int(0) : -1;
    };
    const std::int64_t held = prepared();
    // A statement whose first run fails is prepared once all the same, and runs again.
    constexpr const char* kReturning = "INSERT INTO items(id, name) VALUES (?1, ?2) RETURNING id";
    try {
        db.Prepare(kReturning).Bind(1, 1).Bind(2, "again").Run();
        ADD_FAILURE() << "a taken key was inserted";
    } catch (const PostgresError& error) {
        EXPECT_EQ(error.SqlState(), "23505") << error.what();
    }
    Statement again = db.Prepare(kReturning);
    again.Bind(1, 3).Bind(2, "three");
    ASSERT_TRUE(again.Step());
    EXPECT_EQ(again.Int(0), 3);
    EXPECT_EQ(prepared(), held + 1);
    db.Exec("DELETE FROM items WHERE id = 3");
    // A read snapshot opened by its first query sees one state, whatever commits meanwhile.
    PostgresConnection writer(database->Location());
    db.BeginRead();
    EXPECT_EQ(Count(db), 1);
    Insert(writer, 2, "two");
    EXPECT_EQ(Count(db), 1);
    db.EndRead();
    EXPECT_EQ(Count(db), 2);
    // A read that ran no query ends without one.
    db.BeginRead();
    EXPECT_NO_THROW(db.EndRead());
    EXPECT_EQ(Count(db), 2);
}

// Two serializable writes that each read what the other writes: one commits, the other fails
// with a state the backend runs again.
TEST_F(PostgresConnectionTest, ASerializableWriteThatLostItsRaceFailsAsRetryable) {
    PostgresConnection a(database->Location());
    PostgresConnection b(database->Location());
    Insert(a, 1, "one");
    a.BeginWrite();
    b.BeginWrite();
    EXPECT_EQ(Count(a), 1);
    EXPECT_EQ(Count(b), 1);
    Insert(a, 10, "a");
    Insert(b, 20, "b");
    a.Commit();
    try {
        b.Commit();
        ADD_FAILURE() << "both writes committed";
    } catch (const PostgresError& error) {
        EXPECT_TRUE(error.IsRetryable()) << error.SqlState() << ": " << error.what();
    }
    b.Rollback();
    EXPECT_EQ(Count(b), 2);
}

// The backend advances the counters a write names once it has committed, and none when the
// write fails.
TEST_F(PostgresConnectionTest, AWritesCountersAdvanceWithItsCommitOnly) {
    PostgresBackend backend(database->Location());
    backend.Connection().Exec(
        "CREATE SEQUENCE hx_rank_generation; CREATE SEQUENCE hx_event_rank_generation; CREATE "
        "SEQUENCE hx_events_generation");
    using Counter = StoreBackend::Counter;
    const std::uint64_t rank = backend.Generation(Counter::Rank);
    const std::uint64_t events = backend.Generation(Counter::Events);
    // The work decides which counters its commit advances.
    for (const bool both : {true, false}) {
        bool decided = false;
        backend.RunWrite(
            [&](SqlConnection& db) {
                db.Prepare("INSERT INTO items(id, name) VALUES (?1, 'item')")
                    .Bind(1, std::int64_t{both ? 5 : 7})
                    .Run();
                decided = both;
            },
            StoreBackend::Isolation::RowLocked,
            [&] {
                return decided ? std::vector<Counter>{Counter::Rank, Counter::Events}
                               : std::vector<Counter>{Counter::Rank};
            });
    }
    EXPECT_EQ(backend.Generation(Counter::Rank), rank + 2);
    EXPECT_EQ(backend.Generation(Counter::Events), events + 1);
    EXPECT_THROW(backend.RunWrite(
                     [](SqlConnection& db) {
                         db.Prepare("INSERT INTO items(id, name) VALUES (6, 'six')").Run();
                         throw StoreError("refused");
                     },
                     StoreBackend::Isolation::Serializable,
                     [] { return std::vector<Counter>{Counter::Rank}; }),
                 StoreError);
    EXPECT_EQ(backend.Generation(Counter::Rank), rank + 2);
    PostgresConnection other(database->Location());
    EXPECT_EQ(Count(other), 2);
}

// A statement sent with its BEGIN and its COMMIT (and what runs after the commit): one round
// trip, whatever it changed; a failure keeps nothing and runs nothing after it.
TEST_F(PostgresConnectionTest, AStatementWithItsCommitIsOneRoundTrip) {
    struct Case {
        const char* what;
        const char* sql;
        std::int64_t id;
        std::int64_t changed;  // returned (when it commits)
        const char* state;     // the SQLSTATE thrown ("" when it commits)
        std::int64_t rows;     // rows in the table afterwards
    };
    const Case cases[] = {
        {"a new row", "INSERT INTO items(id, name) VALUES (?1, 'new')", 2, 1, "", 2},
        {"no row to change", "UPDATE items SET name = 'none' WHERE id = ?1", 7, 0, "", 1},
        {"a row changed", "UPDATE items SET name = 'changed' WHERE id = ?1", 1, 1, "", 1},
        {"a taken key", "INSERT INTO items(id, name) VALUES (?1, 'again')", 1, 0, "23505", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<PostgresConnection> db = WithRowOne();
        // The statement's first run prepares it: one more command in the same round trip.
        const std::int64_t before = AfterValue(*db);
        const std::uint64_t trips = db->RoundTrips();
        db->BeginRowLocked();
        auto run = [&] {
            return db->ChangeAndCommit(c.sql,
                                       [&](Statement& statement) { statement.Bind(1, c.id); },
                                       {"SELECT nextval('items_after')"});
        };
        const bool commits = *c.state == '\0';
        if (commits) {
            EXPECT_EQ(run(), c.changed);
        } else {
            ExpectState(run, c.state);
        }
        EXPECT_EQ(db->RoundTrips(), trips + 1);
        db->Rollback();
        ExpectHeld(*db, c.rows, before + (commits ? 1 : 0));
    }
}

// The usual ranking upload (the experience as stored) is one round trip with its commit and the
// ranking's counter; a new experience is stored too, and both uploads make the ranking old.
TEST_F(PostgresConnectionTest, TheUsualRankingUploadIsOneRoundTrip) {
    ServerStore store(database->Location(), Seeds{});
    LoginProfile profile;
    profile.nickname = "Uploader";
    const std::int64_t user = store.Login(std::string(32, 'k'), profile, 1000).user.id;
    auto& db = dynamic_cast<PostgresConnection&>(store.Connection());
    RankValues values;
    values.exp = 40;
    values.gold = "500";
    for (const bool sameExp : {false, true, true}) {
        SCOPED_TRACE(sameExp ? "the same experience" : "a new experience");
        values.gold += "1";
        const std::uint64_t generation = store.RankGeneration();
        const std::uint64_t trips = db.RoundTrips();
        store.SetRankValues(user, values);
        if (sameExp) {
            EXPECT_EQ(db.RoundTrips(), trips + 1);
        }
        const std::optional<UserProfile> stored = store.Profile(user);
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->exp, 40);
        EXPECT_EQ(stored->gold, values.gold);
        EXPECT_GT(store.RankGeneration(), generation);
    }
}

}  // namespace
}  // namespace hx::server::testing
