#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "engine/storage/SqliteWhy.h"

namespace engine {
namespace {

using storage_detail::Why;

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

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

bool SameValue(const std::variant<std::int64_t, double, std::string>& a,
               const std::variant<std::int64_t, double, std::string>& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const auto* x = std::get_if<double>(&a)) {
        // Bit for bit: -0.0 is not 0.0, and a NaN is the NaN it was.
        const double y = std::get<double>(b);
        return std::memcmp(x, &y, sizeof y) == 0;
    }
    return a == b;
}

// Runs a statement that returns one row of text (a pragma's answer) into out.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    Statement s(db, sql);
    int rc = s.Rc();
    if (s.Ok()) {
        rc = sqlite3_step(s.Get());
    }
    if (rc != SQLITE_ROW) {
        return rc;
    }
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.Get(), 0));
    out = text != nullptr ? text : "";
    return SQLITE_OK;
}

// Whether the file starts with SQLite's header. Shorter files (an empty or a one-byte file,
// which SQLite would take for a new database and overwrite) do not.
bool HasDatabaseHeader(const std::filesystem::path& file) {
    static constexpr char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                         'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    std::ifstream in(file, std::ios::binary);
    char head[16] = {};
    in.read(head, sizeof head);
    return in.gcount() == static_cast<std::streamsize>(sizeof head) &&
           std::memcmp(head, kHeader, sizeof head) == 0;
}

// The local time as YYYYmmdd-HHMMSS.
std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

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
    // A regular file without the header is never handed to SQLite, which would take an empty
    // or one-byte file for a new database and write over it.
    const bool regular = std::filesystem::is_regular_file(path_, ec);
    if (regular && !HasDatabaseHeader(path_)) {
        const bool empty = std::filesystem::file_size(path_, ec) == 0 && !ec;
        if (options.setAsideDamaged) {
            if (!SetAside("it is not a database")) {
                return;
            }
        } else if (!empty) {
            Fail(StoreErrorCode::Damaged, "file is not a database");
            return;
        }
    }
    Open(options);
    if (db_ == nullptr && error_.code == StoreErrorCode::Damaged && options.setAsideDamaged &&
        setAside_.empty()) {
        if (SetAside(error_.message)) {
            error_ = {};
            Open(options);
        }
    }
}

bool KeyValueStore::SetAside(const std::string& iWhy) {
    std::filesystem::path target = path_;
    target += ".damaged-" + TimeStamp();
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec); ++n) {
        target = path_;
        target += ".damaged-" + TimeStamp() + "-" + std::to_string(n);
    }
    std::filesystem::rename(path_, target, ec);
    if (ec) {
        Fail(StoreErrorCode::Damaged,
             "it is damaged (" + iWhy + ") and cannot be set aside: " + ec.message());
        return false;
    }
    // The log and lock files belong to the damaged file: a new database must not read them.
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path from = path_;
        from += companion;
        if (std::filesystem::exists(from, ec)) {
            std::filesystem::path to = target;
            to += companion;
            std::filesystem::rename(from, to, ec);
            if (ec) {
                std::filesystem::remove(from, ec);
            }
        }
    }
    setAside_ = target;
    Log::Error("[KeyValueStore] " + path_.string() + ": " + iWhy + "; kept as " + target.string() +
               " and a new store made");
    return true;
}

KeyValueStore::~KeyValueStore() {
    if (writer_ != nullptr) {
        // The last saves land before the store goes: what is pending, and a failed save held
        // for another try.
        if (!dirty_.empty() || !writer_->HeldKeys().empty()) {
            Submit();
        }
        WaitForWrites();
        writer_.reset();
    }
    // Closing the last connection checkpoints the log and removes it.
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
        std::string message = db != nullptr ? Why(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        Fail(CodeOf(rc), "cannot open: " + message);
        return;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, options.busyTimeoutMs);
    db_ = db;
    // Checked before anything is written, so a damaged file is left as it is.
    if (!Check() || !Setup() || !Load() || !Prepare(options)) {
        writer_.reset();
        // A file that failed its check is closed as it is: no checkpoint folds a log into it.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
        values_.clear();
    }
}

bool KeyValueStore::Check() {
    std::string result;
    if (int rc = QueryText(db_, "PRAGMA quick_check", result); rc != SQLITE_OK) {
        Fail(CodeOf(rc), Why(db_));
        return false;
    }
    if (result != "ok") {
        Fail(StoreErrorCode::Damaged, "integrity check failed: " + result);
        return false;
    }
    return true;
}

bool KeyValueStore::Setup() {
    // A write-ahead log with full syncs: a commit is one append and one sync of the log, and a
    // commit interrupted at any moment (even by SIGKILL or power loss) is ignored on the next
    // open. Checkpoints run only when asked for (Checkpoint) or at close, never inside a flush.
    std::string mode;
    if (int rc = QueryText(db_, "PRAGMA journal_mode=WAL", mode); rc != SQLITE_OK) {
        Fail(CodeOf(rc), Why(db_));
        return false;
    }
    if (mode != "wal") {
        // Where the file system cannot share memory for the log the rollback journal stays:
        // just as safe, only slower.
        Log::Warning("[KeyValueStore] " + path_.string() +
                     ": no write-ahead log here; the rollback journal is used");
        if (int rc = Exec(db_, "PRAGMA journal_mode=DELETE"); rc != SQLITE_OK) {
            Fail(CodeOf(rc), Why(db_));
            return false;
        }
    }
    const char* setup[] = {
        "PRAGMA synchronous=FULL",
        "PRAGMA wal_autocheckpoint=0",
        // The log keeps its blocks between checkpoints (a commit then overwrites them rather than
        // growing the file), up to this size.
        "PRAGMA journal_size_limit=8388608",
        // Taking the write lock here makes a file held by another writer a clear error at open
        // rather than at the first save.
        "BEGIN IMMEDIATE",
        "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
        "value) WITHOUT ROWID",
        "COMMIT",
    };
    for (const char* sql : setup) {
        if (int rc = Exec(db_, sql); rc != SQLITE_OK) {
            Fail(CodeOf(rc), Why(db_));
            if (!sqlite3_get_autocommit(db_)) {
                Exec(db_, "ROLLBACK");
            }
            return false;
        }
    }
    return true;
}

bool KeyValueStore::Prepare(const Options& options) {
    // The writes go to a connection and a thread of their own, opened once the file has been
    // checked and read here.
    writer_ = std::make_unique<StoreWriter>(path_, options.busyTimeoutMs, kCheckpointPages);
    if (!writer_->Ok()) {
        Fail(CodeOf(writer_->OpenCode()), writer_->OpenError());
        return false;
    }
    return true;
}

bool KeyValueStore::Load() {
    Statement select(db_, "SELECT key, kind, value FROM kv");
    if (!select.Ok()) {
        Fail(CodeOf(select.Rc()), Why(db_));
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
        Fail(CodeOf(rc), Why(db_));
        return false;
    }
    return true;
}

std::vector<std::string> KeyValueStore::KeysWithPrefix(std::string_view prefix) const {
    std::vector<std::string> keys;
    for (auto it = values_.lower_bound(prefix);
         it != values_.end() && std::string_view(it->first).substr(0, prefix.size()) == prefix;
         ++it) {
        keys.push_back(it->first);
    }
    return keys;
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
    } else if (SameValue(it->second, value)) {
        return;  // the file holds it already, or it is pending already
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
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Compared before anything is copied: a save-all sets every record, most unchanged.
        if (const auto* s = std::get_if<std::string>(&it->second); s != nullptr && *s == value) {
            return;
        }
    }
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

std::size_t KeyValueStore::PendingCount() const {
    if (writer_ == nullptr) {
        return dirty_.size();
    }
    std::size_t count = dirty_.size();
    for (const std::string& key : writer_->HeldKeys()) {
        count += dirty_.find(key) == dirty_.end() ? 1 : 0;
    }
    return count;
}

std::uint64_t KeyValueStore::Submit() {
    StoreBatch batch;
    for (const std::string& key : dirty_) {
        auto found = values_.find(key);
        batch.emplace_hint(
            batch.end(), key,
            found == values_.end() ? std::nullopt : std::optional<Value>(found->second));
    }
    dirty_.clear();
    return writer_->Submit(std::move(batch));
}

bool KeyValueStore::Deliver() {
    bool allOk = true;
    for (StoreWriter::Outcome& outcome : writer_->TakeFinished()) {
        StoreError result;
        if (outcome.ok) {
            error_ = {};
        } else {
            allOk = false;
            result = StoreError{CodeOf(outcome.rc),
                                "flush of " + std::to_string(outcome.keys) +
                                    " keys failed, nothing stored: " + outcome.message};
            if (outcome.first) {
                Fail(result.code, result.message);  // once per failed transaction
            } else {
                error_ = result;
            }
        }
        auto done = done_.find(outcome.save);
        if (done != done_.end()) {
            SaveDone call = std::move(done->second);
            done_.erase(done);
            if (call) {
                call(result);
            }
        }
    }
    return allOk;
}

bool KeyValueStore::Flush() {
    if (db_ == nullptr) {
        // Keep the open error: it is the reason nothing can be written.
        Log::Error("[KeyValueStore] " + path_.string() +
                   ": flush refused, the store did not open: " + error_.message);
        return false;
    }
    if (dirty_.empty() && writer_->HeldKeys().empty()) {
        // Nothing of this flush to write: the saves still in flight report on their own.
        Deliver();
        if (SavesInFlight() == 0) {
            error_ = {};
        }
        return true;
    }
    const std::uint64_t save = Submit();
    writer_->Wait(save);
    Deliver();
    // The outcome of the last save is the one of this save's transaction.
    return error_.code == StoreErrorCode::None;
}

bool KeyValueStore::FlushInBackground(SaveDone iDone) {
    if (db_ == nullptr) {
        Log::Error("[KeyValueStore] " + path_.string() +
                   ": save refused, the store did not open: " + error_.message);
        return false;
    }
    const std::uint64_t save = Submit();
    if (iDone) {
        done_.emplace(save, std::move(iDone));
    }
    return true;
}

void KeyValueStore::Poll() {
    if (writer_ != nullptr && writer_->HasFinished()) {
        Deliver();
    }
}

bool KeyValueStore::WaitForWrites() {
    if (writer_ == nullptr) {
        return false;
    }
    writer_->Wait(writer_->LastSubmitted());
    Deliver();
    return error_.code == StoreErrorCode::None;
}

std::size_t KeyValueStore::SavesInFlight() const {
    return writer_ == nullptr
               ? 0
               : static_cast<std::size_t>(writer_->LastSubmitted() - writer_->LastFinished());
}

bool KeyValueStore::CheckpointDue() const {
    return writer_ != nullptr && writer_->LogPages() >= kCheckpointPages;
}

bool KeyValueStore::Checkpoint() {
    if (writer_ == nullptr) {
        return false;
    }
    std::string why;
    if (!writer_->Checkpoint(&why)) {
        Log::Warning("[KeyValueStore] " + path_.string() + ": checkpoint put off (" + why +
                     "); the log keeps every change");
        return false;
    }
    return true;
}

}  // namespace engine
