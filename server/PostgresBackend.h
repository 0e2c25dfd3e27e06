// The store in one PostgreSQL database, served by any number of server processes at once.
// Every thread has its own connection. Each write is one SERIALIZABLE transaction: it commits
// only when the outcome is as if the writes had run one after the other (as they do in one
// SQLite file), so every check a write makes before it writes (a daily limit, one grant, one
// pick) holds whichever process serves which request; a write that lost a race is run again
// from its start. A RowLocked write runs READ COMMITTED: it changes rows it names, each in a
// statement that locks the row and checks its condition there. A request is answered after its
// COMMIT (synchronous commit: the write is on disk). The counters behind the caches are
// sequences, seen by every process, advanced in the COMMIT's round trip.
#pragma once

#include <string>

#include "server/PostgresConnection.h"
#include "server/StoreBackend.h"

namespace hx::server {

class PostgresBackend : public StoreBackend {
  public:
    // Runs of one write at most, when it keeps losing races.
    static constexpr int kMaxAttempts = 30;

    // Connects once (the URL must be usable); throws PostgresError when it is not.
    explicit PostgresBackend(std::string url);
    ~PostgresBackend() override;

    SqlDialect Dialect() const override { return SqlDialect::Postgres; }
    std::string Description() const override { return PostgresConnection::Describe(url_); }
    SqlConnection& Connection() override;
    void RunWrite(const std::function<void(SqlConnection&)>& work, Isolation isolation,
                  const std::function<std::vector<Counter>()>& advance) override;
    std::int64_t WriteOne(std::string_view sql, const std::function<void(Statement&)>& bind,
                          const std::vector<Counter>& advance) override;
    std::uint64_t Generation(Counter counter) override;
    void Advance(Counter counter) override;
    std::int64_t NextGoldOrder(SqlConnection& db) override;
    void BeginSchema(SqlConnection& db) override;

  private:
    PostgresConnection& Own();
    // Runs the attempt (a whole transaction, begun and committed by it) until it commits, again
    // after a lost race (kMaxAttempts in all, apart a little more after each loss); throws what
    // the last attempt threw, its transaction rolled back.
    void Retried(const std::function<void(PostgresConnection&)>& attempt);

    std::string url_;
    ThreadConnections<PostgresConnection> connections_;
};

}  // namespace hx::server
