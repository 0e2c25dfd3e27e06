// The store in one SQLite file, served by one process. WAL mode; every thread gets its own
// connection for reads. Writes are committed in groups, one BEGIN IMMEDIATE transaction each
// (every write of more than one statement in a savepoint of its own), on a connection kept for
// writing: a request that finds no commit under way commits every write waiting at that moment
// itself; the writes that come during a commit are committed by the backend's committer
// thread, group after group while more come. Each request is answered once its group's commit
// is in the log (group commit). A request in a RequestFiber (the HTTP layer's) waits
// suspended, so its thread serves other requests meanwhile and their writes join the same
// group; any other waits on its thread. The log is checkpointed by a thread of the backend,
// which also empties it whenever it passes kWalRestartFrames. The counters live in this
// process (it is the file's only writer).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "server/RequestFiber.h"
#include "server/SqliteConnection.h"
#include "server/StoreBackend.h"

struct sqlite3;

namespace hx::server {

class SqliteBackend : public StoreBackend {
  public:
    // Pages in the write-ahead log past which it is emptied (about 16 MB of 4 KiB pages).
    static constexpr int kWalRestartFrames = 4096;
    // Passive copies of the log before it is emptied (EmptyLog).
    static constexpr int kCopyRounds = 3;

    explicit SqliteBackend(std::filesystem::path path);
    ~SqliteBackend() override;
    SqliteBackend(const SqliteBackend&) = delete;
    SqliteBackend& operator=(const SqliteBackend&) = delete;

    SqlDialect Dialect() const override { return SqlDialect::Sqlite; }
    std::string Description() const override { return path_.string(); }
    SqlConnection& Connection() override;
    void RunWrite(const std::function<void(SqlConnection&)>& work, Isolation isolation,
                  const std::function<std::vector<Counter>()>& advance) override;
    // One statement: committed in its group without a savepoint of its own.
    std::int64_t WriteOne(std::string_view sql, const std::function<void(Statement&)>& bind,
                          const std::vector<Counter>& advance) override;
    std::uint64_t Generation(Counter counter) override;
    void Advance(Counter counter) override;
    std::int64_t NextGoldOrder(SqlConnection& db) override;
    void BeginSchema(SqlConnection& db) override;
    void Started() override;

  private:
    SqliteConnection& Own();
    // Queues the write into the next group and waits (suspended in a fiber) for its commit.
    void Write(const std::function<void(SqlConnection&)>& work, bool oneStatement,
               const std::function<std::vector<Counter>()>& advance);
    // The connection every group commits on (one at a time): its page cache stays its own,
    // where each request thread's connection reads its pages again after another's commit.
    SqliteConnection& Writer();
    // A new connection; the store's first takes the file for this process.
    std::unique_ptr<SqliteConnection> Open(bool first = false);
    // A request's write waiting for its group.
    struct PendingWrite {
        const std::function<void(SqlConnection&)>* work;
        bool oneStatement;  // needs no savepoint of its own
        std::exception_ptr error;
        std::atomic<bool> done;
        RequestFiber* fiber;  // suspended until woken; null: the thread waits
    };
    // A request waiting for its group's commit first watches for it this long (a commit takes
    // tens of microseconds) before it sleeps: sleeping and waking cost more than the wait.
    static constexpr std::chrono::microseconds kWriteSpin{50};
    // The committer watches this long for its next turn before it sleeps: under steady writes
    // it never sleeps between turns.
    static constexpr std::chrono::microseconds kCommitterSpin{100};
    void CommitGroup(const std::vector<PendingWrite*>& group);
    // Commits every write waiting now as one group (writeMutex_ held by `lock` before and
    // after, not during the commit), and finishes them.
    void CommitWaiting(std::unique_lock<std::mutex>& lock);
    // Marks a committed group done and wakes its requests.
    void Finish(const std::vector<PendingWrite*>& group);
    // After a commit, with writeMutex_ held: the writes that came meanwhile go to the
    // committer thread, or no commit is under way any more.
    void HandOn();
    // The committer thread: commits group after group while writes keep coming.
    void CommitLoop();
    // Checkpoints run on their own thread, not inside a request's commit: passive ones (at most
    // every 200 ms after writes; they never wait for anyone), and once the log passes
    // kWalRestartFrames one that empties it: reads are held at the gate until those under way
    // have ended, then the next commit waits for the checkpoint (never for a read).
    void CheckpointLoop();
    // Copies what it can of the log into the database without waiting for anyone (a passive
    // checkpoint); true when nothing is left to copy.
    static bool CopyLog(SqliteConnection& db);
    void EmptyLog();
    static int OnWalCommit(void* backend, sqlite3* db, const char* name, int frames);

    std::filesystem::path path_;
    ThreadConnections<SqliteConnection> connections_;
    std::unique_ptr<SqliteConnection> writer_;
    std::mutex writeMutex_;
    std::condition_variable writeDone_;
    std::vector<PendingWrite*> writeQueue_;
    bool committing_ = false;  // a group's commit is under way or the committer has the turn
    int sleepers_ = 0;         // requests asleep on writeDone_
    std::condition_variable committerWake_;
    std::atomic<bool> committerTurn_{false};
    bool committerStopping_ = false;
    std::thread committer_;
    std::atomic<std::uint64_t> counters_[3] = {1, 1, 1};
    // The order of raised golds (only the committing thread touches it); read from the
    // database at its first use.
    std::int64_t goldOrder_ = -1;
    ReadGate readGate_;
    std::atomic<int> walFrames_{0};
    std::atomic<bool> writesSinceCheckpoint_{false};
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    bool stopping_ = false;
    std::thread checkpointer_;
};

}  // namespace hx::server
