#include "engine/storage/SqliteWhy.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

namespace engine::storage_detail {
namespace {

// The system's reason for the last failed statement of this thread (0: none known).
thread_local int g_stepErrno = 0;

}  // namespace

std::string Why(sqlite3* db) {
    std::string message = sqlite3_errmsg(db);
    int sys = sqlite3_system_errno(db);
    if (sys == 0) {
        sys = g_stepErrno;
    }
    g_stepErrno = 0;
    if (sys != 0) {
        message += std::string(" (") + std::strerror(sys) + ")";
    }
    return message;
}

int StepNoting(sqlite3_stmt* statement) {
    errno = 0;
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        g_stepErrno = errno;
    }
    return rc;
}

}  // namespace engine::storage_detail
