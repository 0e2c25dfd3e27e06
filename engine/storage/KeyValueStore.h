// A persistent key-value store for small player settings and saved records, kept in one
// SQLite file. Every value is read into memory when the store opens; writes stay in memory
// until a flush, which commits all of them in one transaction (all land or none do).
//
// The durable write runs on a thread and a connection of its own (StoreWriter): a flush hands
// the changed keys over as a finished snapshot, so the store's thread never waits for SQLite
// unless it asks to (Flush waits for the commit, FlushInBackground does not). Saves land in the
// order they were handed over.
//
// The file runs with a write-ahead log and full syncs: a commit appends the changed rows to the
// log and syncs it once, so it survives a killed process or a power loss. The writer folds the
// log back into the file once it has grown (and Checkpoint asks for it at once), and the log is
// folded in when the store closes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/storage/StoreWriter.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class StoreErrorCode {
    None,
    Locked,   // another connection holds a lock that outlasted the busy time-out
    Damaged,  // the file is not a database, or its content fails the integrity check
    Io,       // the folder or file cannot be created, read or written
    Closed,   // the store never opened (see the open error)
};

struct StoreError {
    StoreErrorCode code = StoreErrorCode::None;
    std::string message;
};

class KeyValueStore {
  public:
    static constexpr const char* kDefaultFileName = "prefs.sqlite3";

    struct Options {
        std::string fileName = kDefaultFileName;
        // How long an operation waits for another connection's lock before it fails.
        int busyTimeoutMs = 1000;
        // A file that is not a database (no SQLite header, empty and one-byte files included)
        // or that fails the integrity check is renamed to "<fileName>.damaged-<YYYYmmdd-HHMMSS>"
        // (its log files with it) and a new store is made in its place. Without this such a
        // file is a Damaged error (an empty file then opens as an empty store).
        bool setAsideDamaged = false;
    };

    // A row of the file whose value kind this version does not know: it is not read (its key
    // reads as missing) and costs only itself.
    struct UnreadableRow {
        std::string key;
        int kind = 0;
        std::string value;  // the stored bytes (numbers as their text)
    };

    // The database file's application id (its header's "application_id"): "HXKV".
    static constexpr std::int32_t kApplicationId = 0x48584B56;

    // Opens (creating when missing) <folder>/<fileName>. A store that fails to open logs the
    // error, reports it through IsOpen()/LastError() and refuses every Flush, so a damaged or
    // locked file is never mistaken for an empty one nor overwritten.
    explicit KeyValueStore(const std::filesystem::path& folder);
    KeyValueStore(const std::filesystem::path& folder, Options options);
    // Flushes pending writes and waits for every save handed over (as an application would on
    // quit); a failure is logged.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Open: the values are read (also when the folder is read-only, see ReadOnly).
    bool IsOpen() const { return db_ != nullptr || readOnly_; }
    // The folder or the file cannot be written: the values were read from a copy of the file
    // (its log included) and every Flush is refused with an Io error saying so.
    bool ReadOnly() const { return readOnly_; }
    const std::filesystem::path& Path() const { return path_; }
    // Where a damaged file was kept when setAsideDamaged moved it ("" when nothing was moved).
    // A write-ahead log that belongs to another database is kept aside alone (the file is
    // opened without it): SetAsideLogPath() says where it went.
    const std::filesystem::path& SetAsidePath() const { return setAside_; }
    const std::filesystem::path& SetAsideLogPath() const { return setAsideLog_; }
    // The rows left out at open (see UnreadableRow).
    const std::vector<UnreadableRow>& UnreadableRows() const { return unreadable_; }
    // Keeps an unreadable row's stored bytes as a string under backupKey and removes the row,
    // both at the next flush.
    void SetAsideRow(const std::string& key, std::string_view backupKey);
    // The error of the last failed open or flush; code None after a successful flush.
    const StoreError& LastError() const { return error_; }

    bool HasKey(std::string_view key) const;
    // The keys that begin with prefix, in ascending order.
    std::vector<std::string> KeysWithPrefix(std::string_view prefix) const;
    // A missing key, or a key holding a value of another type, gives the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Number of keys changed since the last successful flush (a failed save's keys count until
    // a later one stores them). Setting a key to the value it holds changes nothing.
    std::size_t PendingCount() const;
    // Commits every pending write in one transaction and waits for it (true at once when
    // nothing is pending). On failure nothing of the batch is stored, the pending writes are
    // kept for a later flush, and the error is logged.
    bool Flush();

    // The outcome of a save handed over: code None once it is stored.
    using SaveDone = std::function<void(const StoreError&)>;
    // Hands every pending write over as one save and returns at once; the save is committed in
    // one transaction after those handed over before it. iDone (when given) runs on this
    // thread, from Poll, Flush, WaitForWrites or the destructor, with the outcome; outcomes come
    // in save order. A failed save is kept and stored with the next one. False (iDone not run)
    // when the store did not open.
    bool FlushInBackground(SaveDone iDone = nullptr);
    // Collects the outcomes of saves finished on the writer (the owner calls it once a frame):
    // errors are logged and LastError set, and their iDone run. Cheap when none finished.
    void Poll();
    // Waits until every save handed over has been committed or has failed, then Poll. True
    // when the last one was stored.
    bool WaitForWrites();
    // Saves handed over that have not finished yet.
    std::size_t SavesInFlight() const;

    // Pages of the write-ahead log past which a checkpoint is due (about 4 MB).
    static constexpr int kCheckpointPages = 1000;
    // Whether the log has grown past kCheckpointPages since the last checkpoint (the writer
    // folds it in after its next commit).
    bool CheckpointDue() const;
    // Copies the log into the database file so that the next commit starts the log anew (a few
    // syncs; no value changes), on the writer after the saves handed over, and waits for it. A
    // checkpoint cut short (killed, locked) loses nothing: the log is kept and read on open.
    bool Checkpoint();

  private:
    using Value = StoreValue;

    void Open(const Options& options);
    // Reads the values of a file in a folder that cannot be written, through a copy.
    void OpenReadOnly(const Options& options);
    bool SetAside(const std::string& iWhy);
    bool SetAsideLog(const std::string& iWhy);
    bool Check();
    bool Setup();
    bool Load();
    bool Prepare(const Options& options);
    void Fail(StoreErrorCode code, std::string message);
    void Put(std::string_view key, Value value);
    // Hands the pending writes over as one save; its number (0 when the store did not open).
    std::uint64_t Submit();
    // Runs the outcomes the writer reported; false when one of them failed.
    bool Deliver();

    std::filesystem::path path_;
    std::filesystem::path setAside_;
    std::filesystem::path setAsideLog_;
    bool readOnly_ = false;
    std::string readOnlyWhy_;
    std::vector<UnreadableRow> unreadable_;
    sqlite3* db_ = nullptr;
    // The durable writes, on their own thread and connection; made when the store opens.
    std::unique_ptr<StoreWriter> writer_;
    std::map<std::uint64_t, SaveDone> done_;  // save number -> what runs at its outcome
    StoreError error_;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;
};

}  // namespace engine
