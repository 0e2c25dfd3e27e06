#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Value kinds as stored in the table's kind column.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

StoreErrorCode CodeOf(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return StoreErrorCode::Locked;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return StoreErrorCode::Damaged;
        default:
            return StoreErrorCode::Io;
    }
}

const char* CodeName(StoreErrorCode code) {
    switch (code) {
        case StoreErrorCode::None:
            return "ok";
        case StoreErrorCode::Locked:
            return "locked";
        case StoreErrorCode::Damaged:
            return "damaged";
        case StoreErrorCode::Io:
            return "i/o error";
        case StoreErrorCode::Closed:
            return "not open";
    }
    return "error";
}

// A prepared statement that finalizes itself.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return rc_ == SQLITE_OK; }
    int Rc() const { return rc_; }
    sqlite3_stmt* Get() const { return stmt_; }

    void BindText(int index, std::string_view text) {
        // An empty view may carry a null pointer, which SQLite would store as NULL.
        sqlite3_bind_text(stmt_, index, text.empty() ? "" : text.data(),
                          static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    // Runs a statement that returns no rows, then resets it for the next use.
    int Run() {
        int rc = sqlite3_step(stmt_);
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

int Exec(sqlite3* db, const char* sql) {
    Statement s(db, sql);
    if (!s.Ok()) {
        return s.Rc();
    }
    int rc;
    while ((rc = sqlite3_step(s.Get())) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

KeyValueStore::KeyValueStore(const std::filesystem::path& folder)
    : KeyValueStore(folder, Options{}) {}

KeyValueStore::KeyValueStore(const std::filesystem::path& folder, Options options)
    : path_(folder / options.fileName) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Fail(StoreErrorCode::Io, "cannot create folder " + folder.string() + ": " + ec.message());
        return;
    }
    Open(options);
}

KeyValueStore::~KeyValueStore() {
    if (db_ != nullptr && !dirty_.empty()) {
        Flush();
    }
    sqlite3_close(db_);
}

void KeyValueStore::Fail(StoreErrorCode code, std::string message) {
    error_ = StoreError{code, std::move(message)};
    Log::Error("[KeyValueStore] " + path_.string() + ": " + CodeName(code) + ": " + error_.message);
}

void KeyValueStore::Open(const Options& options) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path_.string().c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        Fail(CodeOf(rc), "cannot open: " + message);
        return;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, options.busyTimeoutMs);
    // A rollback journal with full syncs: a commit interrupted at any moment (even by
    // SIGKILL or power loss) is rolled back on the next open.
    const char* setup[] = {
        "PRAGMA journal_mode=DELETE",
        "PRAGMA synchronous=FULL",
        "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
        "value) WITHOUT ROWID",
    };
    for (const char* sql : setup) {
        rc = Exec(db, sql);
        if (rc != SQLITE_OK) {
            std::string message = sqlite3_errmsg(db);
            sqlite3_close(db);
            Fail(CodeOf(rc), message);
            return;
        }
    }
    db_ = db;
    if (!Load()) {
        sqlite3_close(db_);
        db_ = nullptr;
        values_.clear();
    }
}

bool KeyValueStore::Load() {
    {
        Statement check(db_, "PRAGMA quick_check");
        int rc = check.Rc();
        if (check.Ok()) {
            rc = sqlite3_step(check.Get());
        }
        if (rc != SQLITE_ROW) {
            Fail(CodeOf(rc), sqlite3_errmsg(db_));
            return false;
        }
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
        std::string result = text != nullptr ? text : "";
        if (result != "ok") {
            Fail(StoreErrorCode::Damaged, "integrity check failed: " + result);
            return false;
        }
    }
    Statement select(db_, "SELECT key, kind, value FROM kv");
    if (!select.Ok()) {
        Fail(CodeOf(select.Rc()), sqlite3_errmsg(db_));
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(select.Get())) == SQLITE_ROW) {
        sqlite3_stmt* s = select.Get();
        std::string key(reinterpret_cast<const char*>(sqlite3_column_blob(s, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        switch (sqlite3_column_int(s, 1)) {
            case kInt:
                values_[key] = static_cast<std::int64_t>(sqlite3_column_int64(s, 2));
                break;
            case kFloat:
                // SQLite stores NaN as NULL.
                values_[key] = sqlite3_column_type(s, 2) == SQLITE_NULL
                                   ? std::numeric_limits<double>::quiet_NaN()
                                   : sqlite3_column_double(s, 2);
                break;
            case kString: {
                const void* blob = sqlite3_column_blob(s, 2);
                int bytes = sqlite3_column_bytes(s, 2);
                values_[key] = blob != nullptr ? std::string(static_cast<const char*>(blob),
                                                             static_cast<std::size_t>(bytes))
                                               : std::string();
                break;
            }
            default:
                Fail(StoreErrorCode::Damaged, "unknown value kind for key '" + key + "'");
                return false;
        }
    }
    if (rc != SQLITE_DONE) {
        Fail(CodeOf(rc), sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    const auto* v = std::get_if<std::int64_t>(&it->second);
    if (v == nullptr || *v < std::numeric_limits<int>::min() ||
        *v > std::numeric_limits<int>::max()) {
        return defaultValue;
    }
    return static_cast<int>(*v);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    const auto* v = std::get_if<double>(&it->second);
    return v != nullptr ? static_cast<float>(*v) : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return std::string(defaultValue);
    }
    const auto* v = std::get_if<std::string>(&it->second);
    return v != nullptr ? *v : std::string(defaultValue);
}

void KeyValueStore::Put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    if (dirty_.find(key) == dirty_.end()) {
        dirty_.emplace(key);
    }
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    Put(key, static_cast<std::int64_t>(value));
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    Put(key, static_cast<double>(value));
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

void KeyValueStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return;
    }
    values_.erase(it);
    if (dirty_.find(key) == dirty_.end()) {
        dirty_.emplace(key);
    }
}

void KeyValueStore::DeleteAll() {
    for (const auto& [key, value] : values_) {
        dirty_.insert(key);
    }
    values_.clear();
}

bool KeyValueStore::Flush() {
    if (db_ == nullptr) {
        // Keep the open error: it is the reason nothing can be written.
        Log::Error("[KeyValueStore] " + path_.string() +
                   ": flush refused, the store did not open: " + error_.message);
        return false;
    }
    if (dirty_.empty()) {
        error_ = {};
        return true;
    }
    Statement upsert(db_,
                     "INSERT INTO kv (key, kind, value) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    Statement erase(db_, "DELETE FROM kv WHERE key = ?1");
    if (!upsert.Ok() || !erase.Ok()) {
        Fail(CodeOf(upsert.Ok() ? erase.Rc() : upsert.Rc()), sqlite3_errmsg(db_));
        return false;
    }
    int rc = Exec(db_, "BEGIN IMMEDIATE");
    for (auto it = dirty_.begin(); rc == SQLITE_OK && it != dirty_.end(); ++it) {
        const std::string& key = *it;
        auto found = values_.find(key);
        if (found == values_.end()) {
            erase.BindText(1, key);
            rc = erase.Run();
            continue;
        }
        upsert.BindText(1, key);
        sqlite3_stmt* s = upsert.Get();
        if (const auto* i = std::get_if<std::int64_t>(&found->second)) {
            sqlite3_bind_int(s, 2, kInt);
            sqlite3_bind_int64(s, 3, *i);
        } else if (const auto* d = std::get_if<double>(&found->second)) {
            sqlite3_bind_int(s, 2, kFloat);
            sqlite3_bind_double(s, 3, *d);
        } else {
            const auto& text = std::get<std::string>(found->second);
            sqlite3_bind_int(s, 2, kString);
            upsert.BindText(3, text);
        }
        rc = upsert.Run();
    }
    if (rc == SQLITE_OK) {
        rc = Exec(db_, "COMMIT");
    }
    if (rc != SQLITE_OK) {
        std::string message = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) {
            Exec(db_, "ROLLBACK");
        }
        Fail(CodeOf(rc), "flush of " + std::to_string(dirty_.size()) +
                             " keys failed, nothing stored: " + message);
        return false;
    }
    dirty_.clear();
    error_ = {};
    return true;
}

}  // namespace engine
