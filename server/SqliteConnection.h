// One SQLite connection, used by one thread at a time, with its prepared statements kept for
// reuse. Every statement the server runs is a prepared statement with bound parameters; a
// failure throws SqliteError naming the statement and SQLite's message.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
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

  private:
    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*, std::less<>> cache_;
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
};

}  // namespace hx::server
