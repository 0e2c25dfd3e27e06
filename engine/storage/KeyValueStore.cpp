#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "engine/storage/DatabaseFile.h"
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
    return DatabaseFile::HasHeader(file);
}

std::string TimeStamp() {
    return DatabaseFile::TimeStamp();
}

std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The running checksum of SQLite's write-ahead log over whole 8-byte steps of data, its words
// read in the log's byte order.
void LogChecksum(bool bigEndian, const unsigned char* data, std::size_t size, std::uint32_t& s1,
                 std::uint32_t& s2) {
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        std::uint32_t x0 = 0;
        std::uint32_t x1 = 0;
        if (bigEndian) {
            x0 = BigEndian32(data + i);
            x1 = BigEndian32(data + i + 4);
        } else {
            std::memcpy(&x0, data + i, 4);
            std::memcpy(&x1, data + i + 4, 4);
        }
        s1 += x0 + s2;
        s2 += x1 + s1;
    }
}

// Why the write-ahead log beside a database file belongs to another database, or nothing when
// it may be the file's own (or is one SQLite ignores: no valid header, no valid frame). SQLite
// applies a log without asking whose it is, so a stray log would replace the save's pages:
// a log whose pages are of another size, or whose newest committed first page names another
// application or another store than the file's own header does, is not the file's.
std::optional<std::string> ForeignLog(const std::filesystem::path& file,
                                      const std::filesystem::path& log) {
    const std::string logBytes = ReadFile(log);
    std::string head(100, '\0');
    {
        std::ifstream in(file, std::ios::binary);
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        head.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (logBytes.size() < 32 || head.size() < 100) {
        return std::nullopt;
    }
    const auto* w = reinterpret_cast<const unsigned char*>(logBytes.data());
    const auto* h = reinterpret_cast<const unsigned char*>(head.data());
    const std::uint32_t magic = BigEndian32(w);
    if (magic != 0x377f0682 && magic != 0x377f0683) {
        return std::nullopt;  // not a log SQLite reads
    }
    const bool bigEndian = magic == 0x377f0683;
    const std::uint32_t pageSize = BigEndian32(w + 8);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) {
        return std::nullopt;
    }
    std::uint32_t s1 = 0;
    std::uint32_t s2 = 0;
    LogChecksum(bigEndian, w, 24, s1, s2);
    if (s1 != BigEndian32(w + 24) || s2 != BigEndian32(w + 28)) {
        return std::nullopt;  // SQLite starts such a log anew
    }
    const std::uint32_t filePageSize =
        (std::uint32_t{h[16]} << 8 | h[17]) == 1 ? 65536u : (std::uint32_t{h[16]} << 8 | h[17]);
    // The newest first page among the committed frames.
    const unsigned char* firstPage = nullptr;
    const unsigned char* pendingFirstPage = nullptr;
    bool anyCommit = false;
    const std::size_t frameSize = 24 + pageSize;
    for (std::size_t at = 32; at + frameSize <= logBytes.size(); at += frameSize) {
        const unsigned char* frame = w + at;
        if (BigEndian32(frame + 8) != BigEndian32(w + 16) ||
            BigEndian32(frame + 12) != BigEndian32(w + 20)) {
            break;
        }
        LogChecksum(bigEndian, frame, 8, s1, s2);
        LogChecksum(bigEndian, frame + 24, pageSize, s1, s2);
        if (s1 != BigEndian32(frame + 16) || s2 != BigEndian32(frame + 20)) {
            break;
        }
        if (BigEndian32(frame) == 1) {
            pendingFirstPage = frame + 24;
        }
        if (BigEndian32(frame + 4) != 0) {  // a commit frame
            anyCommit = true;
            firstPage = pendingFirstPage != nullptr ? pendingFirstPage : firstPage;
            pendingFirstPage = nullptr;
        }
    }
    if (!anyCommit) {
        return std::nullopt;  // nothing SQLite would apply
    }
    if (pageSize != filePageSize) {
        return "its write-ahead log holds pages of " + std::to_string(pageSize) +
               " bytes and the file pages of " + std::to_string(filePageSize);
    }
    if (firstPage == nullptr) {
        return std::nullopt;
    }
    const std::uint32_t fileApp = BigEndian32(h + 68);
    const std::uint32_t logApp = BigEndian32(firstPage + 68);
    const std::uint32_t fileStore = BigEndian32(h + 60);
    const std::uint32_t logStore = BigEndian32(firstPage + 60);
    const auto ours = static_cast<std::uint32_t>(KeyValueStore::kApplicationId);
    if ((fileApp != 0 && logApp != fileApp) || (fileApp == 0 && logApp != 0 && logApp != ours)) {
        return std::string("its write-ahead log is of another application's database");
    }
    if (fileStore != 0 && logStore != fileStore) {
        return std::string("its write-ahead log is of another store");
    }
    return std::nullopt;
}

// Whether this process can write the folder and the file (a read-only mount, an immutable
// folder or missing permissions say no, for root too where they apply).
bool CanWrite(const std::filesystem::path& folder, const std::filesystem::path& file,
              std::string& why) {
    for (const std::filesystem::path& p : {folder, file}) {
        if (::access(p.c_str(), W_OK) != 0) {
            why = p.string() + " cannot be written (" + std::strerror(errno) + ")";
            return false;
        }
    }
    return true;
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

// Every statement of a fixed text (no values in it), in order; "" runs nothing.
int ExecAll(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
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
    // What is left after a set-aside: the file as it is, or none.
    const bool present = std::filesystem::is_regular_file(path_, ec);
    if (std::string why; present && !CanWrite(folder, path_, why)) {
        readOnlyWhy_ = why;
        OpenReadOnly(options);
        return;
    }
    std::filesystem::path log = path_;
    log += "-wal";
    if (present && std::filesystem::file_size(log, ec) > 0 && !ec && HasDatabaseHeader(path_)) {
        if (std::optional<std::string> foreign = ForeignLog(path_, log)) {
            if (!options.setAsideDamaged) {
                Fail(StoreErrorCode::Damaged, *foreign);
                return;
            }
            if (!SetAsideLog(*foreign)) {
                return;
            }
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
    std::string error;
    const std::filesystem::path target = DatabaseFile::SetAside(path_, &error);
    if (target.empty()) {
        Fail(StoreErrorCode::Damaged,
             "it is damaged (" + iWhy + ") and cannot be set aside: " + error);
        return false;
    }
    setAside_ = target;
    Log::Error("[KeyValueStore] " + path_.string() + ": " + iWhy + "; kept as " + target.string() +
               " and a new store made");
    return true;
}

bool KeyValueStore::SetAsideLog(const std::string& iWhy) {
    std::error_code ec;
    std::filesystem::path log = path_;
    log += "-wal";
    std::filesystem::path target = log;
    target += ".foreign-" + TimeStamp();
    for (int n = 2; std::filesystem::exists(target, ec); ++n) {
        target = log;
        target += ".foreign-" + TimeStamp() + "-" + std::to_string(n);
    }
    std::filesystem::rename(log, target, ec);
    if (ec) {
        Fail(StoreErrorCode::Damaged, iWhy + ", and the log cannot be set aside: " + ec.message());
        return false;
    }
    // The shared-memory index describes the log that went.
    std::filesystem::path index = path_;
    index += "-shm";
    std::filesystem::remove(index, ec);
    setAsideLog_ = target;
    Log::Error("[KeyValueStore] " + path_.string() + ": " + iWhy + "; the log is kept as " +
               target.string() + " and the file is read without it");
    return true;
}

void KeyValueStore::OpenReadOnly(const Options& options) {
    // SQLite reads a file with a write-ahead log only where it can make the log's index beside
    // it, so the file and its log are read from a private copy.
    std::string pattern = (std::filesystem::temp_directory_path() / "hx-kv-XXXXXX").string();
    std::error_code ec;
    std::filesystem::path copy;
    if (::mkdtemp(pattern.data()) != nullptr) {
        const std::filesystem::path dir = pattern;
        copy = dir / path_.filename();
        std::filesystem::copy_file(path_, copy, ec);
        std::filesystem::path log = path_;
        log += "-wal";
        std::filesystem::path logCopy = copy;
        logCopy += "-wal";
        if (!ec && std::filesystem::exists(log, ec)) {
            std::filesystem::copy_file(log, logCopy, ec);
        }
        if (ec) {
            copy.clear();
        }
    }
    const std::string name =
        copy.empty() ? "file:" + path_.string() + "?immutable=1" : copy.string();
    sqlite3* db = nullptr;
    const int flags = copy.empty() ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX
                                   : SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, options.busyTimeoutMs);
        db_ = db;
        readOnly_ = Check() && Load();
        db_ = nullptr;
    } else {
        Fail(CodeOf(rc), "cannot open: " + (db != nullptr ? Why(db) : sqlite3_errstr(rc)));
    }
    sqlite3_close(db);
    if (!copy.empty()) {
        std::filesystem::remove_all(copy.parent_path(), ec);
    }
    if (!readOnly_) {
        values_.clear();
        return;
    }
    Log::Warning("[KeyValueStore] " + readOnlyWhy_ + ": the values are read, nothing can be saved");
}

void KeyValueStore::SetAsideRow(const std::string& key, std::string_view backupKey) {
    auto row = std::find_if(unreadable_.begin(), unreadable_.end(),
                            [&key](const UnreadableRow& r) { return r.key == key; });
    if (row == unreadable_.end()) {
        return;
    }
    Put(backupKey, row->value);
    if (!values_.contains(key)) {
        dirty_.insert(key);  // no value: the flush removes the row
    }
    unreadable_.erase(row);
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
    // A database of something else is no store to start in: tables but not the kv table.
    Statement tables(db_, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name");
    if (!tables.Ok()) {
        Fail(CodeOf(tables.Rc()), Why(db_));
        return false;
    }
    std::string others;
    bool hasKv = false;
    int rc;
    while ((rc = sqlite3_step(tables.Get())) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(tables.Get(), 0));
        const std::string table = name != nullptr ? name : "";
        if (table == "kv") {
            hasKv = true;
        } else {
            others += (others.empty() ? "" : ", ") + table;
        }
    }
    if (rc != SQLITE_DONE) {
        Fail(CodeOf(rc), Why(db_));
        return false;
    }
    if (!hasKv && !others.empty()) {
        Fail(StoreErrorCode::Damaged,
             "it holds the tables " + others + " but not the kv table of a store");
        return false;
    }
    if (hasKv) {
        Statement columns(db_, "SELECT key, kind, value FROM kv LIMIT 0");
        if (!columns.Ok()) {
            Fail(StoreErrorCode::Damaged, "its kv table is not that of a store: " + Why(db_));
            return false;
        }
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
    // The header names the application and this store (a random number made once), so that a
    // write-ahead log of another database is told from the file's own (ForeignLog).
    std::string app;
    std::string store;
    if (QueryText(db_, "PRAGMA application_id", app) != SQLITE_OK ||
        QueryText(db_, "PRAGMA user_version", store) != SQLITE_OK) {
        Fail(StoreErrorCode::Io, Why(db_));
        return false;
    }
    std::string stamp;
    if (app == "0" && store == "0") {
        std::random_device seed;
        const auto id = static_cast<std::int32_t>(
            std::uniform_int_distribution<std::uint32_t>(1, 0x7fffffff)(seed));
        stamp = "PRAGMA application_id=" + std::to_string(kApplicationId) +
                ";PRAGMA user_version=" + std::to_string(id);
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
        stamp.c_str(),
        "COMMIT",
    };
    for (const char* sql : setup) {
        if (int rc = ExecAll(db_, sql); rc != SQLITE_OK) {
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
            default: {
                // A kind this version does not know costs that row alone.
                const void* blob = sqlite3_column_blob(s, 2);
                const int bytes = sqlite3_column_bytes(s, 2);
                const int kind = sqlite3_column_int(s, 1);
                Log::Error("[KeyValueStore] " + path_.string() + ": the value of key '" + key +
                           "' is of an unknown kind (" + std::to_string(kind) +
                           ") and is not read");
                unreadable_.push_back({key, kind,
                                       blob != nullptr
                                           ? std::string(static_cast<const char*>(blob),
                                                         static_cast<std::size_t>(bytes))
                                           : std::string()});
                break;
            }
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
    if (readOnly_) {
        Fail(StoreErrorCode::Io, readOnlyWhy_ + "; nothing can be saved");
        return false;
    }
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
