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

void SqliteConnection::LeaveGate() {
    if (--gateDepth_ == 0) {
        gate_->Leave();
    }
}

Statement::Statement(SqliteConnection& connection, sqlite3_stmt* statement, std::string_view sql)
    : connection_(connection), statement_(statement), sql_(sql) {}

Statement::~Statement() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    if (gated_) {
        connection_.LeaveGate();
    }
}

Statement& Statement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) {
        Fail(connection_.Handle(), sql_);
    }
    return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
    if (sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        Fail(connection_.Handle(), sql_);
    }
    return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
    if (sqlite3_bind_blob(statement_, index, bytes.data(), static_cast<int>(bytes.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        Fail(connection_.Handle(), sql_);
    }
    return *this;
}

Statement& Statement::BindNull(int index) {
    if (sqlite3_bind_null(statement_, index) != SQLITE_OK) {
        Fail(connection_.Handle(), sql_);
    }
    return *this;
}

bool Statement::Step() {
    if (!gated_ && !sqlite3_stmt_busy(statement_)) {
        gated_ = connection_.EnterGate();
    }
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    Fail(connection_.Handle(), sql_);
}

void Statement::Run() {
    while (Step()) {
    }
}

std::int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string Statement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_, column);
    if (text == nullptr) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

bool Statement::IsNull(int column) const {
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
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string message = "cannot open " + path.string();
        message += ": ";
        message += db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqliteError(message);
    }
    sqlite3_extended_result_codes(db_, 1);
    // Writers wait for each other instead of failing at once.
    sqlite3_busy_timeout(db_, 10000);
}

SqliteConnection::~SqliteConnection() {
    for (auto& [sql, statement] : cache_) {
        sqlite3_finalize(statement);
    }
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
        found = cache_.emplace(std::string(sql), statement).first;
    }
    return Statement(*this, found->second, found->first);
}

void SqliteConnection::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = std::string(sql) + ": " + (error != nullptr ? error : "failed");
        sqlite3_free(error);
        throw SqliteError(message);
    }
}

std::int64_t SqliteConnection::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

int SqliteConnection::Changes() const {
    return sqlite3_changes(db_);
}

std::string SqliteConnection::Error() const {
    return sqlite3_errmsg(db_);
}

WriteTransaction::WriteTransaction(SqliteConnection& connection) : connection_(connection) {
    connection_.Prepare("BEGIN IMMEDIATE").Run();
}

WriteTransaction::~WriteTransaction() {
    if (!done_) {
        try {
            connection_.Prepare("ROLLBACK").Run();
        } catch (const SqliteError&) {
            // A failed statement may have ended the transaction already.
        }
    }
}

void WriteTransaction::Commit() {
    connection_.Prepare("COMMIT").Run();
    done_ = true;
}

ReadTransaction::ReadTransaction(SqliteConnection& connection) : connection_(connection) {
    gated_ = connection_.EnterGate();
    try {
        connection_.Prepare("BEGIN").Run();
    } catch (...) {
        if (gated_) {
            connection_.LeaveGate();
        }
        throw;
    }
}

ReadTransaction::~ReadTransaction() {
    try {
        connection_.Prepare("COMMIT").Run();
    } catch (const SqliteError&) {
        try {
            connection_.Prepare("ROLLBACK").Run();
        } catch (const SqliteError&) {
        }
    }
    if (gated_) {
        connection_.LeaveGate();
    }
}

}  // namespace hx::server
