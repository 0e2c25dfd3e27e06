/*
 * Picks the player's data folder, creates it and takes the lock that keeps a second process out.
 * Prepare goes through Resolve, so both name the same folder for the same override and
 * environment. DataFolderLock opens its file inside a folder that has to exist already, so Prepare
 * comes first; the constructor reports its outcome through the state, the error text and the
 * read-only flag.
 */
#include "engine/app/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

namespace engine {
namespace {
std::filesystem::path HomeDir() {
    // A relative HOME is ignored like a relative XDG_DATA_HOME: it would put the save
    // wherever the game happens to be started.
    const char* home = std::getenv("HOME");
    // An unset or empty HOME fails this test too, and the account database is asked next.
    if (home != nullptr && home[0] == '/') {
        return home;
    }
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
        return pw->pw_dir;
    }
    return std::filesystem::current_path();
}
}  // namespace

std::filesystem::path DataFolder::Resolve(const std::string& overrideDir) {
    if (!overrideDir.empty()) {
        return overrideDir;
    }
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "halvornix";
    }
    return HomeDir() / ".local" / "share" / "halvornix";
}

std::optional<std::filesystem::path> DataFolder::Prepare(const std::string& overrideDir,
                                                         std::string* error) {
    std::filesystem::path dir = Resolve(overrideDir);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        if (error != nullptr) {
            *error = "cannot create the data folder " + dir.string() +
                     (ec ? ": " + ec.message() : ": not a folder");
        }
        return std::nullopt;
    }
    return dir;
}

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) {
        // errno is copied first because building the message may change it.
        const int why = errno;
        error_ = "cannot make the lock file " + file.string() + ": " + std::strerror(why);
        // Other failures, such as a symbolic link at the file's name (O_NOFOLLOW), leave the flag
        // false.
        readOnly_ = why == EROFS || why == EACCES || why == EPERM;
        return;
    }
    int rc = 0;
    do {
        // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting.
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int why = errno;
        if (why == EWOULDBLOCK) {
            // The holder wrote its process id into the file.
            char text[32] = {};
            const ssize_t n = ::pread(fd_, text, sizeof text - 1, 0);
            std::string pid = n > 0 ? std::string(text, static_cast<std::size_t>(n)) : "";
            // Cuts the trailing newline: "1234\n" becomes "1234". If the text is all blanks,
            // find_last_not_of gives npos, npos + 1 wraps to 0 and everything is erased.
            pid.erase(pid.find_last_not_of(" \n") + 1);
            state_ = State::InUse;
            error_ = "the data folder " + folder.string() + " is in use by another running game" +
                     (pid.empty() ? "" : " (process " + pid + ")");
        } else {
            error_ = "cannot lock " + file.string() + ": " + std::strerror(why);
        }
        ::close(fd_);
        // Keeps the destructor from closing the same number again.
        fd_ = -1;
        return;
    }
    state_ = State::Held;
    // The old text is truncated first, so a shorter id leaves no digits of a longer one behind.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // The process id only makes a second game's message clearer; failing to write it is harmless.
    const bool written = ::ftruncate(fd_, 0) == 0 && ::pwrite(fd_, pid.data(), pid.size(), 0) ==
                                                         static_cast<ssize_t>(pid.size());
    (void)written;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);  // releases the lock
    }
}

}  // namespace engine
