// A persistent key-value store for small player settings and saved records, kept in one
// SQLite file. Every value is read into memory when the store opens; writes stay in memory
// until Flush, which commits all of them in one transaction (all land or none do).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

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
    };

    // Opens (creating when missing) <folder>/<fileName>. A store that fails to open logs the
    // error, reports it through IsOpen()/LastError() and refuses every Flush, so a damaged or
    // locked file is never mistaken for an empty one nor overwritten.
    explicit KeyValueStore(const std::filesystem::path& folder);
    KeyValueStore(const std::filesystem::path& folder, Options options);
    // Flushes pending writes (as an application would on quit); a failure is logged.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool IsOpen() const { return db_ != nullptr; }
    const std::filesystem::path& Path() const { return path_; }
    // The error of the last failed open or flush; code None after a successful flush.
    const StoreError& LastError() const { return error_; }

    bool HasKey(std::string_view key) const;
    // A missing key, or a key holding a value of another type, gives the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Number of keys changed since the last successful flush.
    std::size_t PendingCount() const { return dirty_.size(); }
    // Commits every pending write in one transaction. On failure nothing of the batch is
    // stored, the pending writes are kept for a later flush, and the error is logged.
    bool Flush();

  private:
    using Value = std::variant<std::int64_t, double, std::string>;

    void Open(const Options& options);
    bool Load();
    void Fail(StoreErrorCode code, std::string message);
    void Put(std::string_view key, Value value);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    StoreError error_;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;
};

}  // namespace engine
