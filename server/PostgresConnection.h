// One PostgreSQL connection (libpq), used by one thread at a time: SqlConnection with the
// store's SQL, whose numbered parameters "?N" are sent as PostgreSQL's "$N", each bound value
// typed (bigint, text or bytea) and sent apart from the statement. Statements are prepared on
// the server once per connection (per SQL text and parameter types) and reused. Commands that
// need no answer in between travel together (libpq's pipeline mode): a transaction's BEGIN
// goes with its first statement, a statement's first preparation with its first run, and a
// commit with what is to run once it is durable, so a transaction of one statement costs two
// round trips, and one (ChangeAndCommit) when nothing is decided between the statement and its
// commit. A failure throws PostgresError with PostgreSQL's SQLSTATE; a connection found
// broken is opened again before its next statement.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/SqlConnection.h"

struct pg_conn;
struct pg_result;

namespace hx::server {

class PostgresError : public StoreError {
  public:
    PostgresError(const std::string& message, std::string sqlState)
        : StoreError(message), sqlState_(std::move(sqlState)) {}
    // The five-character SQLSTATE ("40001" a serialization failure), empty when none came
    // (the connection failed).
    const std::string& SqlState() const { return sqlState_; }
    // A transaction that lost a race with another (serialization failure, deadlock): running
    // it again from its start is safe.
    bool IsRetryable() const { return sqlState_ == "40001" || sqlState_ == "40P01"; }

  private:
    std::string sqlState_;
};

class PostgresConnection;

class PostgresStatement : public StatementImpl {
  public:
    PostgresStatement(PostgresConnection& connection, std::string sql);
    ~PostgresStatement() override;
    PostgresStatement(const PostgresStatement&) = delete;
    PostgresStatement& operator=(const PostgresStatement&) = delete;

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
    friend class PostgresConnection;
    struct Parameter {
        unsigned int type = 0;  // Oid; 0 lets the server infer it (NULL)
        std::string value;
        bool null = true;
        bool binary = false;
    };
    Parameter& At(int index);
    // Runs the statement; with `commit`, the transaction's COMMIT and the statements after it
    // go in the same round trip (CommitThen's), and the statement's failure leaves the
    // transaction failed, for the caller's Rollback.
    void Execute(const std::vector<const char*>* commit = nullptr);

    PostgresConnection& connection_;
    std::string sql_;  // with $N parameters
    std::vector<Parameter> parameters_;
    // The server-side name of this statement per list of parameter types.
    std::map<std::vector<unsigned int>, std::string> prepared_;
    std::uint64_t epoch_ = 0;  // the connection's epoch the names belong to
    pg_result* result_ = nullptr;
    int row_ = -1;
    int rows_ = 0;
};

class PostgresConnection : public SqlConnection {
  public:
    // Connects to the URL ("postgresql://user@host:port/db?..."; libpq's forms and its
    // environment and password file apply); throws PostgresError when it cannot.
    explicit PostgresConnection(const std::string& url);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    SqlDialect Dialect() const override { return SqlDialect::Postgres; }
    Statement Prepare(std::string_view sql) override;
    void Exec(const char* sql) override;
    // A snapshot: REPEATABLE READ, READ ONLY.
    void BeginRead() override;
    void EndRead() override;
    // SERIALIZABLE: the transaction commits only when it is as if the others ran before or
    // after it; otherwise it fails with a retryable error.
    void BeginWrite() override;
    // READ COMMITTED: each statement sees what is committed when it starts, and waits for the
    // rows it locks or changes.
    void BeginRowLocked();
    void Commit() override;
    // Commits, then runs each of `after` (statements without parameters, each in a transaction
    // of its own once the commit is durable), in one round trip. A failure of the commit throws
    // with nothing of `after` run; a failure of one of `after` throws once the commit is
    // durable (a SQLSTATE never retryable).
    void CommitThen(const std::vector<const char*>& after);
    // Runs the statement (its parameters bound by `bind`) as the transaction's last, its COMMIT
    // and `after` as CommitThen's, all in one round trip, and returns the rows it changed. Its
    // failure throws with nothing committed (Rollback then ends the transaction); a failed
    // commit throws as CommitThen's.
    std::int64_t ChangeAndCommit(std::string_view sql, const std::function<void(Statement&)>& bind,
                                 const std::vector<const char*>& after);
    void Rollback() override;
    // The exchanges with the server so far, each one round trip (tests).
    std::uint64_t RoundTrips() const { return roundTrips_; }

    // The store's "?N" parameters as PostgreSQL's "$N" (outside quoted texts).
    static std::string Translate(std::string_view sql);
    // The URL with its password (if any) masked, for logs and messages.
    static std::string Describe(const std::string& url);

  private:
    friend class PostgresStatement;
    struct ClearResult {
        void operator()(pg_result* result) const;
    };
    using Result = std::unique_ptr<pg_result, ClearResult>;
    // One command of a pipeline: `send` queues it (a PQsend... call, 1 when queued); `what`
    // names it in errors.
    struct Queued {
        std::function<int(pg_conn*)> send;
        std::string_view what;
    };

    // The open connection; a broken one is opened again first (its prepared statements are
    // then made again).
    pg_conn* Live();
    // The statement of this SQL text, made on its first use and kept.
    PostgresStatement& Cached(std::string_view sql);
    // Throws PostgresError for a result that is not a success (frees it).
    void Check(pg_result* result, std::string_view what);
    // Sends the BEGIN waiting (if any) and the commands in one round trip and returns their
    // results in order, one per command (PGRES_PIPELINE_ABORTED for one skipped after a
    // failure before it). Throws PostgresError when the BEGIN failed or the connection did
    // (which is then dropped, to be opened again).
    std::vector<Result> Pipelined(const std::vector<Queued>& commands);
    // The commands of a commit: COMMIT when the transaction is `open` (a statement of it was
    // sent, or is sent with these), then `after`; throws when the open transaction had failed
    // (it is rolled back).
    std::vector<Queued> CommitCommands(const std::vector<const char*>& after, bool open);
    // Checks the results of CommitCommands from `next` on; throws as CommitThen says.
    void CheckCommit(std::vector<Result>& results, std::size_t next,
                     const std::vector<const char*>& after, bool open);
    std::string NextName();

    std::string url_;
    pg_conn* conn_ = nullptr;
    // The BEGIN of the transaction begun and not sent yet: it goes with its first statement.
    const char* begin_ = nullptr;
    std::uint64_t epoch_ = 0;  // grows on each reconnection
    std::uint64_t names_ = 0;
    std::uint64_t roundTrips_ = 0;
    std::map<std::string, std::unique_ptr<PostgresStatement>, std::less<>> cache_;
};

}  // namespace hx::server
