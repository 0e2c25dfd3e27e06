// One SQLite connection, used by one thread at a time, with its prepared statements kept for
// reuse. Every statement the server runs is a prepared statement with bound parameters; a
// failure throws SqliteError naming the statement and SQLite's message.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace hx::server {

class SqliteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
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

// A prepared statement borrowed from the connection's cache; reset and cleared when it goes.
class Statement {
  public:
    Statement(SqliteConnection& connection, sqlite3_stmt* statement, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters are numbered from 1.
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, std::string_view value);
    Statement& BindBlob(int index, std::string_view bytes);
    Statement& BindNull(int index);

    // Steps once: true while a row is ready, false when done.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();

    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

  private:
    SqliteConnection& connection_;
    sqlite3_stmt* statement_;
    std::string_view sql_;
    bool gated_ = false;
};

class SqliteConnection {
  public:
    // Opens (creating when missing) the database file; throws SqliteError on failure.
    explicit SqliteConnection(const std::filesystem::path& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // The statement for this SQL text (a string literal: the cache keys on it).
    Statement Prepare(std::string_view sql);
    // Runs statements without parameters (schema, pragmas, transaction control).
    void Exec(const char* sql);
    std::int64_t LastInsertId() const;
    int Changes() const;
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

  private:
    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*, std::less<>> cache_;
    ReadGate* gate_ = nullptr;
    bool writing_ = false;
    int gateDepth_ = 0;
};

// BEGIN IMMEDIATE on construction (writers queue for the lock instead of failing halfway),
// ROLLBACK on destruction unless Commit ran: a failure never leaves half a change behind.
class WriteTransaction {
  public:
    explicit WriteTransaction(SqliteConnection& connection);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;
    void Commit();

  private:
    SqliteConnection& connection_;
    bool done_ = false;
};

// A read transaction: every query inside it sees one snapshot of the database.
class ReadTransaction {
  public:
    explicit ReadTransaction(SqliteConnection& connection);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

  private:
    SqliteConnection& connection_;
    bool gated_ = false;
};

}  // namespace hx::server
