// SQLite's message for a failed call, with the system's reason where a system call failed
// ("disk I/O error (No space left on device)"); shared by the store and its writer.
#pragma once

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::storage_detail {

// The message of db's last failure; the system's reason is SQLite's, else the one noted by
// the last StepNoting on this thread (then forgotten).
std::string Why(sqlite3* db);
// sqlite3_step, noting errno when it fails (before later calls change it).
int StepNoting(sqlite3_stmt* statement);

}  // namespace engine::storage_detail
