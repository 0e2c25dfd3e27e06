/*
 * Commits batches of changed keys to the kv table from one background thread. Submit merges a
 * batch into a single waiting slot under mutex_ and wakes Run, which puts a held failed batch in
 * front of it, commits the result as one transaction with the lock released, and queues an outcome
 * for each save number covered. TakeFinished collects those outcomes, while Wait and Checkpoint
 * block on finished_. Once the thread runs, the connection and its statements belong to it until
 * the destructor has joined it.
 */
#include "engine/storage/StoreWriter.h"

#include <sqlite3.h>

#include <utility>

#include "engine/storage/SqliteWhy.h"

namespace engine {
namespace {

using storage_detail::StepNoting;
using storage_detail::Why;

// Value kinds as stored in the table's kind column (as the store reads them).
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

// An empty view may carry a null pointer, which SQLite would store as NULL. The text must live
// until the statement is reset.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                      static_cast<int>(text.size()), SQLITE_STATIC);
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Later values of from replace those of into.
void MergeInto(StoreBatch& into, StoreBatch&& from) {
    // With nothing to merge into, the whole map is moved instead of going key by key.
    if (into.empty()) {
        into = std::move(from);
        return;
    }
    for (auto& [key, value] : from) {
        into.insert_or_assign(key, std::move(value));
    }
}

}  // namespace

StoreWriter::StoreWriter(const std::filesystem::path& file, int busyTimeoutMs, int checkpointPages)
    : checkpointPages_(checkpointPages) {
    sqlite3* db = nullptr;
    // Without the CREATE flag a missing file is an error here, not a new empty database. NOMUTEX
    // relies on the connection being used by one thread at a time: this one, then the writer, then
    // the destructor after the join.
    int rc = sqlite3_open_v2(file.string().c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        openCode_ = rc;
        openError_ = "cannot open the writer's connection: " +
                     (db != nullptr ? Why(db) : std::string(sqlite3_errstr(rc)));
        // SQLite can hand back a handle even when the open fails, and it still has to be closed;
        // closing null does nothing.
        sqlite3_close(db);
        return;
    }
    // From here on result codes, including the rc of an Outcome, can carry the extended detail in
    // their upper bits; the low byte is the primary code.
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // The journal mode is the file's own (set when the store opened); the syncs, the manual
    // checkpoints and the log's kept size belong to each connection.
    const char* setup[] = {
        "PRAGMA synchronous=FULL",
        "PRAGMA wal_autocheckpoint=0",
        "PRAGMA journal_size_limit=8388608",
    };
    for (const char* sql : setup) {
        if (rc = Exec(db, sql); rc != SQLITE_OK) {
            break;
        }
    }
    struct Kept {
        sqlite3_stmt** statement;
        const char* sql;
    };
    // BEGIN IMMEDIATE takes the write lock at once, so a file locked by another writer fails the
    // batch before a row is touched. Preparing the last two needs the kv table to exist, with a
    // unique key column for ON CONFLICT.
    const Kept kept[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_,
         "INSERT INTO kv (key, kind, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&erase_, "DELETE FROM kv WHERE key = ?1"},
    };
    for (const Kept& k : kept) {
        if (rc != SQLITE_OK) {
            break;
        }
        rc = sqlite3_prepare_v3(db, k.sql, -1, SQLITE_PREPARE_PERSISTENT, k.statement, nullptr);
    }
    if (rc != SQLITE_OK) {
        openCode_ = rc;
        openError_ = "cannot set up the writer's connection: " + Why(db);
        // Those not prepared yet are still null, which finalize ignores. They must go before the
        // close, which is refused while statements remain.
        for (sqlite3_stmt* s : {begin_, commit_, rollback_, upsert_, erase_}) {
            sqlite3_finalize(s);
        }
        begin_ = commit_ = rollback_ = upsert_ = erase_ = nullptr;
        sqlite3_close(db);
        return;
    }
    sqlite3_wal_hook(db, &StoreWriter::OnLogCommit, this);
    db_ = db;
    thread_ = std::thread([this] { Run(); });
}

StoreWriter::~StoreWriter() {
    // No thread was started when the constructor failed; the statements and db_ are then null and
    // the calls below do nothing.
    if (thread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    for (sqlite3_stmt* s : {begin_, commit_, rollback_, upsert_, erase_}) {
        sqlite3_finalize(s);
    }
    sqlite3_close(db_);
}

// SQLite calls this on the writer's thread after each commit to the log, with the log's total size
// in pages, so the value is stored, not added.
int StoreWriter::OnLogCommit(void* self, sqlite3*, const char*, int pages) {
    static_cast<StoreWriter*>(self)->logPages_.store(pages, std::memory_order_relaxed);
    return SQLITE_OK;
}

// Runs a statement that returns no rows and readies it for its next use. Clearing the bindings
// drops the pointers BindText passed without a copy, before the batch's strings can go away.
int StoreWriter::Step(sqlite3_stmt* statement) {
    const int rc = StepNoting(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::uint64_t StoreWriter::Submit(StoreBatch batch) {
    std::uint64_t save = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        save = ++submitted_;
        // If save 5 waits with a key at 3 and save 6 sets it to 7, the slot holds 7 and
        // waitingLast_ is 6; both saves then finish together.
        if (waiting_) {
            MergeInto(*waiting_, std::move(batch));
        } else {
            waiting_ = std::move(batch);
        }
        waitingLast_ = save;
    }
    wake_.notify_all();
    return save;
}

void StoreWriter::Wait(std::uint64_t iSave) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Without a thread nothing would ever finish, so the wait ends at once.
    finished_.wait(lock, [&] { return finishedSave_ >= iSave || !thread_.joinable(); });
}

std::uint64_t StoreWriter::LastFinished() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return finishedSave_;
}

std::vector<StoreWriter::Outcome> StoreWriter::TakeFinished() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Outcome> out = std::move(outcomes_);
    outcomes_.clear();
    finishedCount_.store(0, std::memory_order_release);
    return out;
}

// While a held batch is being retried it is out of held_, so its keys are not listed until that
// attempt has failed.
std::vector<std::string> StoreWriter::HeldKeys() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> keys;
    keys.reserve(held_.size());
    for (const auto& [key, value] : held_) {
        keys.push_back(key);
    }
    return keys;
}

bool StoreWriter::Checkpoint(std::string* oWhy) {
    if (!thread_.joinable()) {
        return false;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    // The ticket lets one checkpoint answer several requests: Run marks as done the requests made
    // before it started, and a later one gets a round of its own.
    const int ticket = ++checkpointsAsked_;
    wake_.notify_all();
    finished_.wait(lock, [&] { return checkpointsDone_ >= ticket; });
    if (!lastCheckpointOk_ && oWhy != nullptr) {
        *oWhy = lastCheckpointWhy_;
    }
    return lastCheckpointOk_;
}

// The lock is released only while waiting and around the SQLite work, so Submit never waits for a
// commit. Saves come before checkpoints and checkpoints before the stop, so work already handed
// over is finished before the thread ends.
void StoreWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] {
            return waiting_.has_value() || checkpointsAsked_ > checkpointsDone_ || stop_;
        });
        if (waiting_) {
            StoreBatch batch = std::move(*waiting_);
            waiting_.reset();
            // With finishedSave_ at 4 and waitingLast_ at 7, this round reports 5, 6 and 7 with
            // the same result.
            const std::uint64_t first = finishedSave_ + 1;
            const std::uint64_t last = waitingLast_;
            // A failed save goes first, so the file never holds a later save without it.
            StoreBatch work = std::move(held_);
            held_.clear();
            lock.unlock();
            MergeInto(work, std::move(batch));
            Outcome failure;
            const bool ok = work.empty() || Commit(work, failure);
            lock.lock();
            if (!ok) {
                // Holds the older failed keys and this round's together. Only another Submit
                // brings them back; a stop does not retry them.
                held_ = std::move(work);
                // Saves handed over meanwhile join the held one at the next round.
            }
            for (std::uint64_t save = first; save <= last; ++save) {
                Outcome outcome = ok ? Outcome{} : failure;
                outcome.save = save;
                outcome.first = !ok && save == first;
                outcomes_.push_back(std::move(outcome));
            }
            finishedSave_ = last;
            finishedCount_.store(outcomes_.size(), std::memory_order_release);
            finished_.notify_all();
            const bool due = logPages_.load(std::memory_order_relaxed) >= checkpointPages_;
            // A waiting save goes first. The page count stays high until a checkpoint succeeds, so
            // it is still due after that commit.
            if (ok && due && !waiting_) {
                lock.unlock();
                CheckpointNow(nullptr);  // put off: tried again after the next commit
                lock.lock();
            }
            continue;
        }
        if (checkpointsAsked_ > checkpointsDone_) {
            const int asked = checkpointsAsked_;
            lock.unlock();
            std::string why;
            const bool ok = CheckpointNow(&why);
            lock.lock();
            lastCheckpointOk_ = ok;
            lastCheckpointWhy_ = std::move(why);
            checkpointsDone_ = asked;
            finished_.notify_all();
            continue;
        }
        if (stop_) {
            break;
        }
    }
    finished_.notify_all();
}

bool StoreWriter::Commit(const StoreBatch& batch, Outcome& failure) {
    int rc = Step(begin_);
    for (auto it = batch.begin(); rc == SQLITE_OK && it != batch.end(); ++it) {
        const std::string& key = it->first;
        // An empty optional marks a deleted key; deleting one that has no row is no error.
        if (!it->second) {
            BindText(erase_, 1, key);
            rc = Step(erase_);
            continue;
        }
        BindText(upsert_, 1, key);
        const StoreValue& value = *it->second;
        if (const auto* i = std::get_if<std::int64_t>(&value)) {
            sqlite3_bind_int(upsert_, 2, kInt);
            sqlite3_bind_int64(upsert_, 3, *i);
        } else if (const auto* d = std::get_if<double>(&value)) {
            sqlite3_bind_int(upsert_, 2, kFloat);
            sqlite3_bind_double(upsert_, 3, *d);
        } else {
            // The text stays in the batch until the statement is reset: no copy for SQLite.
            sqlite3_bind_int(upsert_, 2, kString);
            BindText(upsert_, 3, std::get<std::string>(value));
        }
        rc = Step(upsert_);
    }
    if (rc == SQLITE_OK) {
        rc = Step(commit_);
    }
    if (rc == SQLITE_OK) {
        return true;
    }
    failure.ok = false;
    failure.rc = rc;
    // The message must be read before the rollback, which would replace it.
    failure.message = Why(db_);
    failure.keys = batch.size();
    // Autocommit is on when BEGIN failed or SQLite has already rolled back by itself; a ROLLBACK
    // would then be an error of its own.
    if (!sqlite3_get_autocommit(db_)) {
        Step(rollback_);
    }
    return false;
}

bool StoreWriter::CheckpointNow(std::string* oWhy) {
    int logFrames = 0;
    int copied = 0;
    // RESTART: every page is copied and the next commit starts the log from its beginning.
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_RESTART, &logFrames, &copied);
    if (rc != SQLITE_OK) {
        if (oWhy != nullptr) {
            *oWhy = sqlite3_errmsg(db_);
        }
        return false;
    }
    logPages_.store(0, std::memory_order_relaxed);
    return true;
}

}  // namespace engine
