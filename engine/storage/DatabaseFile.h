// SQLite database files as the game's stores keep them (the save, the desktop store's order
// ledger, the embedded server's database): whether a file is a database in good order, and
// setting a damaged one aside so that a new one can be made in its place without losing it.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class DatabaseFile {
  public:
    // Whether the file starts with SQLite's header. Shorter files (an empty or a one-byte
    // file, which SQLite would take for a new database and write over) do not.
    static bool HasHeader(const std::filesystem::path& file);
    // Why an existing file is no database in good order ("it is not a database", "integrity
    // check failed: ..."), or "" when it is one, when there is no file (a new one is made) or
    // something else stands in its place. Read only: the file and its log are left as they are.
    static std::string Damage(const std::filesystem::path& file);
    // Renames the file to "<file>.damaged-<YYYYmmdd-HHMMSS>" (a number added when that is
    // taken), its log and lock files ("-wal", "-shm", "-journal") with it. The new path, or an
    // empty one with the reason in *error.
    static std::filesystem::path SetAside(const std::filesystem::path& file, std::string* error);
    // The local time as YYYYmmdd-HHMMSS, as set-aside names carry it.
    static std::string TimeStamp();
};

}  // namespace engine
