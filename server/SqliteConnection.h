// One SQLite connection, used by one thread at a time, with its prepared statements kept for
// reuse (SqlConnection over sqlite3). A failure throws SqliteError naming the statement and
// SQLite's message.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "server/SqlConnection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hx::server {

class SqliteError : public StoreError {
  public:
    using StoreError::StoreError;
};

class SqliteConnection;

// Keeps reads out for the moment the store empties its write-ahead log (which needs a moment
// with no read using the log): a read holds the gate for its span; CloseAndDrain keeps new reads
// waiting and waits until the reads in progress have ended; Open lets them go on. Writes never
// pass the gate, so no write ever waits on a read.
class ReadGate {
  public:
    void Enter();
    void Leave();
    void CloseAndDrain();
    void Open();

  private:
    std::atomic<int> readers_{0};
    std::atomic<bool> closed_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
};

// A statement of the connection's cache.
class SqliteStatement : public StatementImpl {
  public:
    SqliteStatement(SqliteConnection& connection, sqlite3_stmt* statement, std::string_view sql);
    ~SqliteStatement() override;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void Bind(int index, std::int64_t value) override;
    void Bind(int index, std::string_view value) override;
    void BindBlob(int index, std::string_view bytes) override;
    void BindNull(int index) override;
    bool Step() override;
    std::int64_t Int(int column) const override;
    std::string Text(int column) const override;
    bool IsNull(int column) const override;
    std::int64_t Changes() const override;
    void Reset() override;

  private:
    SqliteConnection& connection_;
    sqlite3_stmt* statement_;
    std::string_view sql_;
    bool gated_ = false;
    std::int64_t totalBefore_ = 0;  // the connection's total changes when this run began
    std::int64_t changes_ = 0;
};

class SqliteConnection : public SqlConnection {
  public:
    // Opens (creating when missing) the database file; throws SqliteError on failure.
    explicit SqliteConnection(const std::filesystem::path& path);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Takes the file for this process's connections; throws SqliteError at once when another
    // process holds it.
    void Claim();

    SqlDialect Dialect() const override { return SqlDialect::Sqlite; }
    Statement Prepare(std::string_view sql) override;
    void Exec(const char* sql) override;
    // BEGIN (a read snapshot from its first read), passing the gate for its span.
    void BeginRead() override;
    void EndRead() override;
    // BEGIN IMMEDIATE: writers queue for the lock instead of failing halfway.
    void BeginWrite() override;
    void Commit() override;
    void Rollback() override;

    std::string Error() const;
    sqlite3* Handle() { return db_; }

    // Reads outside a transaction of this connection pass the gate (none when null), except
    // while the connection writes.
    void SetGate(ReadGate* gate) { gate_ = gate; }
    void SetWriting(bool writing) { writing_ = writing; }
    // Enters the gate for a read starting now on this connection (nested reads count once);
    // false when no gate applies. Each true is matched by LeaveGate.
    bool EnterGate();
    void LeaveGate();
    // Whether a statement of this connection is out or a read or transaction is open.
    bool Busy() const;
    // A statement handed out by Prepare, and given back (its Statement ends).
    void Lend() { ++lent_; }
    void GiveBack() { --lent_; }

  private:
    static constexpr int kBusyWaitMs = 10000;
    sqlite3* db_ = nullptr;
    std::map<std::string, std::unique_ptr<SqliteStatement>, std::less<>> cache_;
    ReadGate* gate_ = nullptr;
    bool writing_ = false;
    int gateDepth_ = 0;
    // Whether BeginRead entered the gate, one per open read (they do not nest).
    bool readGated_ = false;
    int lent_ = 0;
};

}  // namespace hx::server
