// Where the game server's store keeps its tables: SQLite (one file, served by one process; the
// embedded default) or PostgreSQL (one database, served by any number of server processes).
// The store's rules and SQL are the same over both; a backend gives each thread its
// connection, runs each write as one transaction that is durable when it returns, and keeps
// the few counters the store's caches need where every process sees them.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "server/SqlConnection.h"

namespace hx::server {

class StoreBackend {
  public:
    // Counters that grow after every committed change of what a cache holds.
    enum class Counter { Rank, EventRank, Events };
    // How a write keeps its rules while other processes write. Serializable: what it read stays
    // as read until it commits (a write that checks other rows before it writes). RowLocked: it
    // changes rows it names by key and decides only on those rows, which it locks before it
    // reads them; writes of other rows never hold it up nor make it run again (PostgreSQL:
    // READ COMMITTED). SQLite runs every write alone, as Serializable.
    enum class Isolation { Serializable, RowLocked };

    // A "postgresql://" or "postgres://" URL opens PostgreSQL, anything else is a SQLite file
    // (created when missing). Throws StoreError when it cannot be used.
    static std::unique_ptr<StoreBackend> Open(const std::string& location);
    static bool IsPostgresUrl(const std::string& location);

    virtual ~StoreBackend() = default;
    virtual SqlDialect Dialect() const = 0;
    // The database as logs may show it (no password).
    virtual std::string Description() const = 0;
    // The calling thread's connection (made on its first call).
    virtual SqlConnection& Connection() = 0;
    // Runs the work as one write transaction and returns once it is durable and each counter
    // `advance` names has been advanced after the commit (PostgreSQL sends them with the
    // COMMIT); `advance` (may be empty) is asked once the work has run, so the work may decide
    // it. Throws what the work threw or the database's failure, with nothing of the work kept.
    // The work may be run more than once (PostgreSQL runs a transaction that lost a race with
    // another again), so each run must start from nothing: it sets every result it reports
    // afresh.
    virtual void RunWrite(const std::function<void(SqlConnection&)>& work, Isolation isolation,
                          const std::function<std::vector<Counter>()>& advance) = 0;
    // Runs one statement (its parameters bound by `bind`) as a write of its own that changes
    // only rows it names by key (Isolation::RowLocked), and returns the rows it changed once
    // durable, with each counter of `advance` advanced after the commit (whether or not a row
    // changed). Throws as RunWrite. PostgreSQL sends the statement with its BEGIN, its COMMIT
    // and the counters: one round trip; SQLite commits it in its group without a savepoint.
    virtual std::int64_t WriteOne(std::string_view sql, const std::function<void(Statement&)>& bind,
                                  const std::vector<Counter>& advance) = 0;
    virtual std::uint64_t Generation(Counter counter) = 0;
    // After a commit that changed what the counter's cache holds.
    virtual void Advance(Counter counter) = 0;
    // The next number of the order of equal event golds, inside a write.
    virtual std::int64_t NextGoldOrder(SqlConnection& db) = 0;
    // Opens the transaction that creates or migrates the schema, with every other process
    // that might do the same kept out until it ends.
    virtual void BeginSchema(SqlConnection& db) = 0;
    // Once the schema is in place: background work of the backend starts.
    virtual void Started() {}
};

// One connection per thread, made on the thread's first call and closed with the owner; the
// common path takes no lock.
template <class Connection>
class ThreadConnections {
  public:
    template <class Make>
    Connection& Get(Make&& make) {
        thread_local Cached cached;
        if (cached.generation == generation_ && cached.connection != nullptr) {
            return *static_cast<Connection*>(cached.connection);
        }
        const std::thread::id thread = std::this_thread::get_id();
        {
            std::lock_guard lock(mutex_);
            if (auto found = connections_.find(thread); found != connections_.end()) {
                cached = {generation_, found->second.get()};
                return *found->second;
            }
        }
        // Made without the lock: connecting to a database server takes a while, and the other
        // threads go on meanwhile.
        std::unique_ptr<Connection> made = make();
        std::lock_guard lock(mutex_);
        Connection& connection = *(connections_[thread] = std::move(made));
        cached = {generation_, &connection};
        return connection;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        connections_.clear();
    }

  private:
    struct Cached {
        std::uint64_t generation = 0;
        void* connection = nullptr;
    };
    static std::uint64_t NextGeneration() {
        static std::atomic<std::uint64_t> next{1};
        return next.fetch_add(1);
    }
    const std::uint64_t generation_ = NextGeneration();
    std::mutex mutex_;
    std::map<std::thread::id, std::unique_ptr<Connection>> connections_;
};

}  // namespace hx::server
