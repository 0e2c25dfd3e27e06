// What the game server's store needs of a database connection, the same for SQLite and for
// PostgreSQL: prepared statements with numbered parameters ("?1", "?2", ...; request texts are
// only ever bound, never written into SQL), read snapshots and write transactions. One
// connection is used by one thread at a time; a failure throws StoreError (SqliteError or
// PostgresError) naming the statement and the database's message.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hx::server {

class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class SqlDialect { Sqlite, Postgres };

// One prepared statement of a connection, kept by it for reuse.
class StatementImpl {
  public:
    virtual ~StatementImpl() = default;
    virtual void Bind(int index, std::int64_t value) = 0;
    virtual void Bind(int index, std::string_view value) = 0;
    virtual void BindBlob(int index, std::string_view bytes) = 0;
    virtual void BindNull(int index) = 0;
    virtual bool Step() = 0;
    virtual std::int64_t Int(int column) const = 0;
    virtual std::string Text(int column) const = 0;
    virtual bool IsNull(int column) const = 0;
    // Rows the statement's run inserted, updated or deleted (once it has run to its end).
    virtual std::int64_t Changes() const = 0;
    // Ready for the next use: results dropped, parameters cleared.
    virtual void Reset() = 0;
};

// A prepared statement borrowed from the connection's cache; reset and cleared when it goes.
class Statement {
  public:
    explicit Statement(StatementImpl& statement) : statement_(statement) {}
    ~Statement() { statement_.Reset(); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters are numbered from 1.
    Statement& Bind(int index, std::int64_t value) {
        statement_.Bind(index, value);
        return *this;
    }
    Statement& Bind(int index, std::string_view value) {
        statement_.Bind(index, value);
        return *this;
    }
    Statement& BindBlob(int index, std::string_view bytes) {
        statement_.BindBlob(index, bytes);
        return *this;
    }
    Statement& BindNull(int index) {
        statement_.BindNull(index);
        return *this;
    }
    // Steps once: true while a row is ready, false when done.
    bool Step() { return statement_.Step(); }
    // Runs a statement whose rows (if any) are not read.
    void Run() {
        while (Step()) {
        }
    }
    // Runs a statement to its end and tells how many rows it inserted, updated or deleted:
    // cheaper on SQLite than asking for a RETURNING row to learn whether a row was hit.
    std::int64_t Change() {
        Run();
        return statement_.Changes();
    }
    std::int64_t Int(int column) const { return statement_.Int(column); }
    std::string Text(int column) const { return statement_.Text(column); }
    bool IsNull(int column) const { return statement_.IsNull(column); }

  private:
    StatementImpl& statement_;
};

class SqlConnection {
  public:
    virtual ~SqlConnection() = default;
    virtual SqlDialect Dialect() const = 0;
    // The statement for this SQL text (a string literal or a text built the same way every
    // time: the cache keys on it).
    virtual Statement Prepare(std::string_view sql) = 0;
    // Runs statements without parameters (schema, settings).
    virtual void Exec(const char* sql) = 0;
    // A read snapshot: every query until EndRead sees one state of the database.
    virtual void BeginRead() = 0;
    virtual void EndRead() = 0;
    // A write transaction of its own (the store's writes go through its backend instead).
    virtual void BeginWrite() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
};

// BeginWrite on construction, Rollback on destruction unless Commit ran: a failure never leaves
// half a change behind.
class WriteTransaction {
  public:
    explicit WriteTransaction(SqlConnection& connection) : connection_(connection) {
        connection_.BeginWrite();
    }
    ~WriteTransaction() {
        if (!done_) {
            try {
                connection_.Rollback();
            } catch (const StoreError&) {
                // A failed statement may have ended the transaction already.
            }
        }
    }
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;
    void Commit() {
        connection_.Commit();
        done_ = true;
    }

  private:
    SqlConnection& connection_;
    bool done_ = false;
};

// A read snapshot for its span.
class ReadTransaction {
  public:
    explicit ReadTransaction(SqlConnection& connection) : connection_(connection) {
        connection_.BeginRead();
    }
    ~ReadTransaction() { connection_.EndRead(); }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

  private:
    SqlConnection& connection_;
};

}  // namespace hx::server
