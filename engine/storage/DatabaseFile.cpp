/*
 * Checks whether a database file is damaged and moves a file out of the way on request. Damage
 * returns a reason, or an empty string when it has nothing against the file, and tests from cheap
 * to costly: file type, header, then SQLite's own check. SetAside renames the file and its
 * companions under a time-stamped name and returns the new path.
 */
#include "engine/storage/DatabaseFile.h"

#include <sqlite3.h>

#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

namespace engine {

bool DatabaseFile::HasHeader(const std::filesystem::path& file) {
    static constexpr char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                         'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    std::ifstream in(file, std::ios::binary);
    char head[16] = {};
    in.read(head, sizeof head);
    return in.gcount() == static_cast<std::streamsize>(sizeof head) &&
           std::memcmp(head, kHeader, sizeof head) == 0;
}

std::string DatabaseFile::Damage(const std::filesystem::path& file) {
    // No file, or something else in its place (a folder): nothing to set aside; opening it
    // fails and says so.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return "";
    }
    if (!HasHeader(file)) {
        return "it is not a database";
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // Not a fault of the file's content (a lock, a folder that cannot be read).
        sqlite3_close(db);
        return "";
    }
    std::string result;
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(check)) == SQLITE_ROW) {
        // The first row is "ok" or the first problem found. The text belongs to the statement, so
        // it is copied into result before the finalize.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        result = text != nullptr ? text : "";
    }
    // Extended result codes carry the primary code in the low byte: 267 & 0xff is 11,
    // SQLITE_CORRUPT.
    const int code = rc & 0xff;
    sqlite3_finalize(check);
    sqlite3_close(db);
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) {
        return "it is damaged (" + std::string(sqlite3_errstr(code)) + ")";
    }
    if (rc == SQLITE_ROW && result != "ok") {
        return "integrity check failed: " + result;
    }
    // Other errors, such as a busy database, prove no damage and give no reason.
    return "";
}

std::string DatabaseFile::TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path DatabaseFile::SetAside(const std::filesystem::path& file,
                                             std::string* error) {
    std::filesystem::path target = file;
    target += ".damaged-" + TimeStamp();
    std::error_code ec;
    // Handles a name already taken within the same second: the next ones tried end in -2, -3 and
    // so on.
    for (int n = 2; std::filesystem::exists(target, ec); ++n) {
        target = file;
        target += ".damaged-" + TimeStamp() + "-" + std::to_string(n);
    }
    // The main file moves first; if that fails, the companions stay beside it.
    std::filesystem::rename(file, target, ec);
    if (ec) {
        if (error != nullptr) {
            *error = ec.message();
        }
        return {};
    }
    // The log and lock files belong to the damaged file: a new database must not read them.
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path from = file;
        from += companion;
        if (std::filesystem::exists(from, ec)) {
            // The suffix goes after the new name, so the moved companions still match the moved
            // database.
            std::filesystem::path to = target;
            to += companion;
            std::filesystem::rename(from, to, ec);
            if (ec) {
                std::filesystem::remove(from, ec);
            }
        }
    }
    return target;
}

}  // namespace engine
