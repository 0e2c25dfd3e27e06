#include "server/SqliteConnection.h"

#include <sqlite3.h>

namespace hx::server {

namespace {

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
    std::string message(what);
    message += ": ";
    message += db != nullptr ? sqlite3_errmsg(db) : "no database";
    throw SqliteError(message);
}

}  // namespace

void ReadGate::Enter() {
    for (;;) {
        readers_.fetch_add(1);
        if (!closed_.load()) {
            return;
        }
        // Closed: step back (waking the drain when this was the last) and wait for the opening.
        Leave();
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !closed_.load(); });
    }
}

void ReadGate::Leave() {
    if (readers_.fetch_sub(1) == 1 && closed_.load()) {
        std::lock_guard lock(mutex_);
        changed_.notify_all();
    }
}

void ReadGate::CloseAndDrain() {
    closed_.store(true);
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return readers_.load() == 0; });
}

void ReadGate::Open() {
    {
        std::lock_guard lock(mutex_);
        closed_.store(false);
    }
    changed_.notify_all();
}

bool SqliteConnection::EnterGate() {
    if (gate_ == nullptr || writing_ || sqlite3_get_autocommit(db_) == 0) {
        return false;  // no gate, a write, or inside a transaction that passed it already
    }
    if (gateDepth_++ == 0) {
        gate_->Enter();
    }
    return true;
}

bool SqliteConnection::Busy() const {
    // A read passing the gate runs a statement, and an open read is an open transaction.
    return lent_ > 0 || sqlite3_get_autocommit(db_) == 0;
}

void SqliteConnection::LeaveGate() {
    if (--gateDepth_ == 0) {
        gate_->Leave();
    }
}

SqliteStatement::SqliteStatement(SqliteConnection& connection, sqlite3_stmt* statement,
                                 std::string_view sql)
    : connection_(connection), statement_(statement), sql_(sql) {}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

void SqliteStatement::Reset() {
    connection_.GiveBack();
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    changes_ = 0;
    if (gated_) {
        gated_ = false;
        connection_.LeaveGate();
    }
}

void SqliteStatement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) {
        Fail(connection_.Handle(), sql_);
    }
}

void SqliteStatement::Bind(int index, std::string_view value) {
    if (sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        Fail(connection_.Handle(), sql_);
    }
}

void SqliteStatement::BindBlob(int index, std::string_view bytes) {
    if (sqlite3_bind_blob(statement_, index, bytes.data(), static_cast<int>(bytes.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        Fail(connection_.Handle(), sql_);
    }
}

void SqliteStatement::BindNull(int index) {
    if (sqlite3_bind_null(statement_, index) != SQLITE_OK) {
        Fail(connection_.Handle(), sql_);
    }
}

bool SqliteStatement::Step() {
    if (!sqlite3_stmt_busy(statement_)) {
        if (!gated_) {
            gated_ = connection_.EnterGate();
        }
        totalBefore_ = sqlite3_total_changes64(connection_.Handle());
    }
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        // The connection's count is that of its last INSERT, UPDATE or DELETE: it is this
        // statement's only when this statement changed the total.
        changes_ = sqlite3_total_changes64(connection_.Handle()) == totalBefore_
                       ? 0
                       : sqlite3_changes64(connection_.Handle());
        return false;
    }
    Fail(connection_.Handle(), sql_);
}

std::int64_t SqliteStatement::Changes() const {
    return changes_;
}

std::int64_t SqliteStatement::Int(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string SqliteStatement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_, column);
    if (text == nullptr) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

bool SqliteStatement::IsNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

SqliteConnection::SqliteConnection(const std::filesystem::path& path) {
    // SQLite's memory statistics take one process-wide lock on every allocation, which the
    // request threads would queue on; nothing here reads them. It only takes effect before
    // SQLite's first use in the process and is refused harmlessly after it.
    static const int kNoMemoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)kNoMemoryStatistics;
    // One connection per thread: SQLite's own per-connection locking is not needed.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    // The file is this process's alone (one server process per SQLite file): the connections
    // share the log's index in the process's memory, so a read or a commit takes no file lock.
    if (sqlite3_open_v2(path.c_str(), &db_, flags, "unix-excl") != SQLITE_OK) {
        std::string message = "cannot open " + path.string();
        message += ": ";
        message += db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqliteError(message);
    }
    sqlite3_extended_result_codes(db_, 1);
    // Writers wait for each other instead of failing at once.
    sqlite3_busy_timeout(db_, kBusyWaitMs);
}

void SqliteConnection::Claim() {
    // A first read takes the file for this process. Held by another process, it would wait as
    // long as for a busy writer; there is nothing to wait for.
    sqlite3_busy_timeout(db_, 0);
    const int result = sqlite3_exec(db_, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db_, kBusyWaitMs);
    if ((result & 0xff) == SQLITE_BUSY) {
        throw SqliteError(std::string(sqlite3_db_filename(db_, "main")) +
                          " is in use by another process");
    }
}

SqliteConnection::~SqliteConnection() {
    cache_.clear();
    sqlite3_close(db_);
}

Statement SqliteConnection::Prepare(std::string_view sql) {
    auto found = cache_.find(sql);
    if (found == cache_.end()) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                               SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
            Fail(db_, sql);
        }
        found = cache_.emplace(std::string(sql), nullptr).first;
        // The statement names its SQL by the cache's own copy of the text.
        found->second =
            std::make_unique<SqliteStatement>(*this, statement, std::string_view(found->first));
    }
    Lend();
    return Statement(*found->second);
}

void SqliteConnection::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = std::string(sql) + ": " + (error != nullptr ? error : "failed");
        sqlite3_free(error);
        throw SqliteError(message);
    }
}

std::string SqliteConnection::Error() const {
    return sqlite3_errmsg(db_);
}

void SqliteConnection::BeginRead() {
    readGated_ = EnterGate();
    try {
        Prepare("BEGIN").Run();
    } catch (...) {
        if (readGated_) {
            readGated_ = false;
            LeaveGate();
        }
        throw;
    }
}

void SqliteConnection::EndRead() {
    try {
        Prepare("COMMIT").Run();
    } catch (const SqliteError&) {
        try {
            Prepare("ROLLBACK").Run();
        } catch (const SqliteError&) {
        }
    }
    if (readGated_) {
        readGated_ = false;
        LeaveGate();
    }
}

void SqliteConnection::BeginWrite() {
    Prepare("BEGIN IMMEDIATE").Run();
}

void SqliteConnection::Commit() {
    Prepare("COMMIT").Run();
}

void SqliteConnection::Rollback() {
    Prepare("ROLLBACK").Run();
}

}  // namespace hx::server
