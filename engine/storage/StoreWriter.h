// The key-value store's durable writes, on a thread and a SQLite connection of their own. The
// store's thread hands over finished saves (the changed keys with their values, or their
// deletion) and goes on at once; the writer commits each in one transaction, in the order they
// were handed over, and reports every save's outcome back to be collected on the store's thread.
//
// Saves handed over while another is being written wait merged into one (later values win),
// so a writer that falls behind commits the newest state in one transaction rather than a
// queue of old ones. A save that fails is held, and the next save handed over is merged into
// it and committed with it: the file never holds a later save without an earlier one. The
// write-ahead log is folded into the file on this thread too, after a commit once it has grown
// past kCheckpointPages and no save waits.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using StoreValue = std::variant<std::int64_t, double, std::string>;
// One save: key -> its new value, or nullopt for a deleted key.
using StoreBatch = std::map<std::string, std::optional<StoreValue>, std::less<>>;

class StoreWriter {
  public:
    // A save's outcome: its number and, when it failed, SQLite's result code, the message,
    // how many keys the failed transaction held and whether this is the first save of that
    // transaction (saves merged into one fail together).
    struct Outcome {
        std::uint64_t save = 0;
        bool ok = true;
        int rc = 0;
        std::string message;
        std::size_t keys = 0;
        bool first = false;
    };

    // Opens a second connection to file (which the store has opened and set up) and starts
    // the thread. On failure Ok() is false and OpenCode()/OpenError() tell SQLite's code and
    // message.
    StoreWriter(const std::filesystem::path& file, int busyTimeoutMs, int checkpointPages);
    // Writes every save handed over, then stops and closes (a failed save still held is lost:
    // its failure has been reported).
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    bool Ok() const { return db_ != nullptr; }
    int OpenCode() const { return openCode_; }
    const std::string& OpenError() const { return openError_; }

    // Hands a save over; its number (1, 2, ...). An empty batch commits nothing, but retries a
    // held failed save and reports in order like any other.
    std::uint64_t Submit(StoreBatch batch);
    // Blocks until save iSave has been committed or has failed.
    void Wait(std::uint64_t iSave);
    // The outcomes reported since the last call, in save order.
    std::vector<Outcome> TakeFinished();
    // Whether outcomes wait to be taken (cheap; for a once-a-frame poll).
    bool HasFinished() const { return finishedCount_.load(std::memory_order_acquire) > 0; }
    // The number of the last save handed over, and of the last one finished.
    std::uint64_t LastSubmitted() const { return submitted_; }
    std::uint64_t LastFinished() const;
    // Keys of a failed save held for the next one.
    std::vector<std::string> HeldKeys() const;

    // Pages in the log after the last commit (0 after a checkpoint).
    int LogPages() const { return logPages_.load(std::memory_order_relaxed); }
    // Folds the log into the file on the writer's thread, after the saves handed over; waits.
    // False with SQLite's reason in oWhy when it was put off.
    bool Checkpoint(std::string* oWhy);

  private:
    void Run();
    // One transaction for the batch; false with the failure filled in.
    bool Commit(const StoreBatch& batch, Outcome& failure);
    bool CheckpointNow(std::string* oWhy);
    static int OnLogCommit(void* self, sqlite3* db, const char* name, int pages);
    static int Step(sqlite3_stmt* statement);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    int openCode_ = 0;
    std::string openError_;
    int checkpointPages_ = 0;
    std::atomic<int> logPages_{0};

    mutable std::mutex mutex_;
    std::condition_variable wake_;      // the writer: a save, a checkpoint or the stop
    std::condition_variable finished_;  // waiters: a save or checkpoint finished
    std::optional<StoreBatch> waiting_;
    std::uint64_t waitingLast_ = 0;  // the newest save merged into waiting_
    std::uint64_t submitted_ = 0;    // written by the store's thread only
    std::uint64_t finishedSave_ = 0;
    StoreBatch held_;  // a failed save, merged into the next one
    std::vector<Outcome> outcomes_;
    std::atomic<std::size_t> finishedCount_{0};
    int checkpointsAsked_ = 0;
    int checkpointsDone_ = 0;
    bool lastCheckpointOk_ = true;
    std::string lastCheckpointWhy_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine
