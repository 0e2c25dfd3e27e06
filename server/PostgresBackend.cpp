#include "server/PostgresBackend.h"

#include <chrono>
#include <random>
#include <thread>

namespace hx::server {

namespace {

// Any number the schema transaction's lock is known by ("halvornx" in letters).
constexpr const char* kLockSchema = "SELECT pg_advisory_xact_lock(7264677693)";

// Advances each counter (by Counter).
constexpr const char* kNext[] = {"SELECT nextval('hx_rank_generation')",
                                 "SELECT nextval('hx_event_rank_generation')",
                                 "SELECT nextval('hx_events_generation')"};

}  // namespace

PostgresBackend::PostgresBackend(std::string url) : url_(std::move(url)) {
    Connection();
}

PostgresBackend::~PostgresBackend() {
    connections_.Clear();
}

SqlConnection& PostgresBackend::Connection() {
    return Own();
}

PostgresConnection& PostgresBackend::Own() {
    return connections_.Get([this] { return std::make_unique<PostgresConnection>(url_); });
}

void PostgresBackend::BeginSchema(SqlConnection& db) {
    // READ COMMITTED, so a process that waited for the lock sees what the one before it made.
    db.Exec("BEGIN");
    db.Exec(kLockSchema);
}

void PostgresBackend::Retried(const std::function<void(PostgresConnection&)>& attempt) {
    thread_local std::minstd_rand jitter(
        static_cast<unsigned>(std::hash<std::thread::id>{}(std::this_thread::get_id())));
    for (int tries = 1;; ++tries) {
        PostgresConnection& db = Own();
        try {
            attempt(db);
            return;
        } catch (const PostgresError& error) {
            try {
                db.Rollback();
            } catch (const StoreError&) {
            }
            // A unique key taken by a concurrent write is a race as well: the write's own check
            // sees the other's row on its next run.
            const bool race = error.IsRetryable() || error.SqlState() == "23505";
            if (!race || tries >= kMaxAttempts) {
                throw;
            }
        } catch (...) {
            try {
                db.Rollback();
            } catch (const StoreError&) {
            }
            throw;
        }
        // Apart a little, more after each loss, so racing writes do not meet again at once.
        std::uniform_int_distribution<int> wait(0, 100 * tries);
        std::this_thread::sleep_for(std::chrono::microseconds(wait(jitter)));
    }
}

void PostgresBackend::RunWrite(const std::function<void(SqlConnection&)>& work, Isolation isolation,
                               const std::function<std::vector<Counter>()>& advance) {
    Retried([&](PostgresConnection& db) {
        if (isolation == Isolation::RowLocked) {
            db.BeginRowLocked();
        } else {
            db.BeginWrite();
        }
        work(db);
        std::vector<const char*> after;
        if (advance) {
            for (const Counter counter : advance()) {
                after.push_back(kNext[static_cast<int>(counter)]);
            }
        }
        db.CommitThen(after);
    });
}

std::int64_t PostgresBackend::WriteOne(std::string_view sql,
                                       const std::function<void(Statement&)>& bind,
                                       const std::vector<Counter>& advance) {
    std::vector<const char*> after;
    for (const Counter counter : advance) {
        after.push_back(kNext[static_cast<int>(counter)]);
    }
    std::int64_t changed = 0;
    Retried([&](PostgresConnection& db) {
        db.BeginRowLocked();
        changed = db.ChangeAndCommit(sql, bind, after);
    });
    return changed;
}

std::uint64_t PostgresBackend::Generation(Counter counter) {
    // A sequence not used yet holds its start value uncalled: the first nextval keeps it.
    static constexpr const char* kRead[] = {
        "SELECT last_value + is_called::int FROM hx_rank_generation",
        "SELECT last_value + is_called::int FROM hx_event_rank_generation",
        "SELECT last_value + is_called::int FROM hx_events_generation"};
    Statement read = Connection().Prepare(kRead[static_cast<int>(counter)]);
    return read.Step() ? static_cast<std::uint64_t>(read.Int(0)) : 0;
}

void PostgresBackend::Advance(Counter counter) {
    Connection().Prepare(kNext[static_cast<int>(counter)]).Run();
}

std::int64_t PostgresBackend::NextGoldOrder(SqlConnection& db) {
    Statement next = db.Prepare("SELECT nextval('hx_event_gold_order')");
    return next.Step() ? next.Int(0) : 0;
}

}  // namespace hx::server
