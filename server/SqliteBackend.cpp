#include "server/SqliteBackend.h"

#include <sqlite3.h>

#include "server/RequestFiber.h"

namespace hx::server {

SqliteBackend::SqliteBackend(std::filesystem::path path) : path_(std::move(path)) {
    // WAL is a property of the file: set once, kept by every later connection.
    connections_.Get([this] { return Open(true); }).Exec("PRAGMA journal_mode=WAL");
}

SqliteBackend::~SqliteBackend() {
    {
        std::lock_guard lock(checkpointMutex_);
        stopping_ = true;
    }
    checkpointWake_.notify_all();
    if (checkpointer_.joinable()) {
        checkpointer_.join();
    }
    {
        std::lock_guard lock(writeMutex_);
        committerStopping_ = true;
    }
    committerWake_.notify_all();
    if (committer_.joinable()) {
        committer_.join();
    }
    connections_.Clear();
    writer_.reset();
}

void SqliteBackend::Started() {
    checkpointer_ = std::thread([this] { CheckpointLoop(); });
}

namespace {
// The writer's connection while this thread commits a group: a write that reads through
// Connection() reads inside the group's transaction.
thread_local SqliteConnection* tWriting = nullptr;
}  // namespace

SqlConnection& SqliteBackend::Connection() {
    if (tWriting != nullptr) {
        return *tWriting;
    }
    return Own();
}

SqliteConnection& SqliteBackend::Own() {
    return connections_.Get([this] { return Open(); });
}

SqliteConnection& SqliteBackend::Writer() {
    if (writer_ == nullptr) {
        writer_ = Open();
    }
    return *writer_;
}

std::unique_ptr<SqliteConnection> SqliteBackend::Open(bool first) {
    auto connection = std::make_unique<SqliteConnection>(path_);
    if (first) {
        connection->Claim();
    }
    // WAL with NORMAL sync: a commit is in the log before the reply goes out, so a killed
    // server keeps every write it acknowledged (only a power cut can lose the last ones).
    connection->Exec("PRAGMA synchronous=NORMAL");
    connection->Exec("PRAGMA foreign_keys=ON");
    // The backend's own thread checkpoints (CheckpointLoop), not the committing request; it
    // hears of the log's length after every commit.
    connection->Exec("PRAGMA wal_autocheckpoint=0");
    sqlite3_wal_hook(connection->Handle(), &SqliteBackend::OnWalCommit, this);
    connection->SetGate(&readGate_);
    return connection;
}

void SqliteBackend::BeginSchema(SqlConnection& db) {
    db.BeginWrite();  // BEGIN IMMEDIATE: one writer of the file at a time
}

std::uint64_t SqliteBackend::Generation(Counter counter) {
    return counters_[static_cast<int>(counter)].load();
}

void SqliteBackend::Advance(Counter counter) {
    ++counters_[static_cast<int>(counter)];
}

std::int64_t SqliteBackend::NextGoldOrder(SqlConnection& db) {
    if (goldOrder_ < 0) {
        Statement last = db.Prepare("SELECT COALESCE(MAX(gold_seq), 0) FROM event_scores");
        goldOrder_ = last.Step() ? last.Int(0) : 0;
    }
    return ++goldOrder_;
}

void SqliteBackend::RunWrite(const std::function<void(SqlConnection&)>& work,
                             Isolation /*isolation: every write runs alone*/,
                             const std::function<std::vector<Counter>()>& advance) {
    Write(work, false, advance);
}

std::int64_t SqliteBackend::WriteOne(std::string_view sql,
                                     const std::function<void(Statement&)>& bind,
                                     const std::vector<Counter>& advance) {
    std::int64_t changed = 0;
    const std::function<void(SqlConnection&)> work = [&](SqlConnection& db) {
        Statement statement = db.Prepare(sql);
        bind(statement);
        changed = statement.Change();
    };
    Write(work, true, [&] { return advance; });
    return changed;
}

void SqliteBackend::Write(const std::function<void(SqlConnection&)>& work, bool oneStatement,
                          const std::function<std::vector<Counter>()>& advance) {
    // A request running in a fiber waits for its commit suspended, leaving its thread to the
    // other requests of its loop; unless its thread's connection is in the middle of a read
    // or holds a statement, which another request of the thread could then meet.
    RequestFiber* fiber = RequestFiber::Current();
    if (fiber != nullptr && Own().Busy()) {
        fiber = nullptr;
    }
    PendingWrite pending{&work, oneStatement, nullptr, false, fiber};
    std::unique_lock lock(writeMutex_);
    if (!committing_) {
        // No commit under way: this request commits every write waiting now, its own too.
        committing_ = true;
        pending.fiber = nullptr;
        writeQueue_.push_back(&pending);
        CommitWaiting(lock);
        HandOn();
    } else if (fiber != nullptr) {
        writeQueue_.push_back(&pending);
        lock.unlock();
        // Woken exactly once, after its group's commit (done is set by then).
        fiber->Suspend();
    } else {
        writeQueue_.push_back(&pending);
        // Watch for the end of the commit a little (it takes tens of microseconds), then
        // sleep: sleeping and waking cost more than a short wait.
        lock.unlock();
        const auto until = std::chrono::steady_clock::now() + kWriteSpin;
        while (!pending.done.load() && std::chrono::steady_clock::now() < until) {
            std::this_thread::yield();
        }
        lock.lock();
        ++sleepers_;
        writeDone_.wait(lock, [&pending] { return pending.done.load(); });
        --sleepers_;
    }
    if (lock.owns_lock()) {
        lock.unlock();
    }
    if (pending.error) {
        std::rethrow_exception(pending.error);
    }
    if (advance) {
        for (const Counter counter : advance()) {
            Advance(counter);
        }
    }
}

void SqliteBackend::CommitWaiting(std::unique_lock<std::mutex>& lock) {
    std::vector<PendingWrite*> group;
    group.swap(writeQueue_);
    lock.unlock();
    CommitGroup(group);
    Finish(group);
    lock.lock();
}

void SqliteBackend::Finish(const std::vector<PendingWrite*>& group) {
    std::vector<RequestFiber*> suspended;
    {
        std::lock_guard lock(writeMutex_);
        for (PendingWrite* write : group) {
            // Read before done: a waiting thread may end its write (and its record) once done.
            if (write->fiber != nullptr) {
                suspended.push_back(write->fiber);
            }
            write->done.store(true);
        }
        if (sleepers_ > 0) {
            writeDone_.notify_all();
        }
    }
    // A suspended request lives until it is resumed, which only its wake brings about.
    for (RequestFiber* fiber : suspended) {
        fiber->Wake();
    }
}

void SqliteBackend::HandOn() {
    if (!writeQueue_.empty()) {
        // Writes came during the commit: the backend's own thread commits them, and goes on
        // while more come, so the requests' threads stay free. It starts with the first such
        // turn: a server whose writes never meet (the game's own) never starts it.
        committerTurn_ = true;
        if (!committer_.joinable()) {
            committer_ = std::thread([this] { CommitLoop(); });
        } else {
            committerWake_.notify_one();
        }
        return;
    }
    committing_ = false;
    if (sleepers_ > 0) {
        writeDone_.notify_all();
    }
}

void SqliteBackend::CommitLoop() {
    std::unique_lock lock(writeMutex_);
    for (;;) {
        if (!committerTurn_.load()) {
            // Turns come in quick succession under load: watch for the next a little before
            // sleeping, which would cost a wake-up at the next turn. Meanwhile no commit is
            // under way, and a request that writes commits its group itself.
            lock.unlock();
            const auto until = std::chrono::steady_clock::now() + kCommitterSpin;
            while (!committerTurn_.load() && std::chrono::steady_clock::now() < until) {
                std::this_thread::yield();
            }
            lock.lock();
            committerWake_.wait(lock,
                                [this] { return committerTurn_.load() || committerStopping_; });
            if (!committerTurn_.load()) {
                return;
            }
        }
        // committing_ stays set: this thread commits until no write waits.
        while (!writeQueue_.empty()) {
            CommitWaiting(lock);
        }
        committerTurn_ = false;
        HandOn();
    }
}

void SqliteBackend::CommitGroup(const std::vector<PendingWrite*>& group) {
    SqliteConnection& db = Writer();
    tWriting = &db;
    db.SetWriting(true);
    // One transaction (one commit for all of them); each write of more than one statement
    // runs inside its own savepoint, so a failing one takes back only its own changes.
    try {
        db.Prepare("BEGIN IMMEDIATE").Run();
        for (PendingWrite* write : group) {
            if (write->oneStatement) {
                // A statement that fails takes back its own changes (SQLite's statement
                // journal), or the whole transaction fails below.
                try {
                    (*write->work)(db);
                } catch (...) {
                    write->error = std::current_exception();
                }
                continue;
            }
            db.Prepare("SAVEPOINT request").Run();
            try {
                (*write->work)(db);
                db.Prepare("RELEASE request").Run();
            } catch (...) {
                write->error = std::current_exception();
                try {
                    db.Prepare("ROLLBACK TO request").Run();
                    db.Prepare("RELEASE request").Run();
                } catch (const SqliteError&) {
                }
            }
        }
        db.Prepare("COMMIT").Run();
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        try {
            db.Prepare("ROLLBACK").Run();
        } catch (const SqliteError&) {
        }
        for (PendingWrite* write : group) {
            if (!write->error) {
                write->error = failure;
            }
        }
        // The order numbers handed out in the rolled back group are read again.
        goldOrder_ = -1;
    }
    db.SetWriting(false);
    tWriting = nullptr;
    writesSinceCheckpoint_ = true;
}

int SqliteBackend::OnWalCommit(void* backend, sqlite3* /*db*/, const char* /*name*/, int frames) {
    auto* self = static_cast<SqliteBackend*>(backend);
    self->walFrames_.store(frames);
    if (frames >= kWalRestartFrames) {
        self->checkpointWake_.notify_one();
    }
    return 0;  // SQLITE_OK
}

void SqliteBackend::CheckpointLoop() {
    std::unique_lock lock(checkpointMutex_);
    while (!stopping_) {
        checkpointWake_.wait_for(lock, std::chrono::milliseconds(200), [this] {
            return stopping_ || walFrames_.load() >= kWalRestartFrames;
        });
        if (stopping_) {
            break;
        }
        const bool full = walFrames_.load() >= kWalRestartFrames;
        if (!full && !writesSinceCheckpoint_.exchange(false)) {
            continue;
        }
        lock.unlock();
        try {
            if (full) {
                EmptyLog();
            } else {
                CopyLog(Own());
            }
        } catch (const SqliteError&) {
            writesSinceCheckpoint_ = true;  // tried again on the next round
        }
        lock.lock();
    }
}

bool SqliteBackend::CopyLog(SqliteConnection& db) {
    int frames = 0;
    int copied = 0;
    if (sqlite3_wal_checkpoint_v2(db.Handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames,
                                  &copied) != SQLITE_OK) {
        throw SqliteError("wal_checkpoint(PASSIVE): " + db.Error());
    }
    return copied >= frames;
}

void SqliteBackend::EmptyLog() {
    SqliteConnection& db = Own();
    // Copies the log into the database first, while everyone goes on, and again for what came
    // meanwhile: each copy syncs the log and the database, and each later one has less to
    // sync, so what the writers wait for below is only a short copy and its sync (after one
    // copy they waited about 2.5 ms, after three about 0.7).
    for (int round = 0; round < kCopyRounds && !CopyLog(db); ++round) {
    }
    // No read may use the log while it starts again from its beginning: new reads wait at the
    // gate and those under way end (writes go on meanwhile).
    readGate_.CloseAndDrain();
    {
        // Then no write: the next group waits for this checkpoint, not for a read.
        std::unique_lock lock(writeMutex_);
        ++sleepers_;
        writeDone_.wait(lock, [this] { return !committing_; });
        --sleepers_;
        committing_ = true;
    }
    std::exception_ptr failure;
    try {
        // The log is written again from its start, keeping its file's size: truncating the
        // file as well held the writers for the file system to free its blocks (about 7 ms
        // against 1 here, several times a second under steady writes).
        db.Exec("PRAGMA wal_checkpoint(RESTART)");
        walFrames_.store(0);
    } catch (...) {
        failure = std::current_exception();
    }
    {
        std::lock_guard lock(writeMutex_);
        HandOn();
    }
    readGate_.Open();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace hx::server
