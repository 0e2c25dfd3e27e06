/*
 * Stamps each line and appends it to one buffer, which goes to the file, or to stderr before a
 * file is open. Callers and the flusher thread share the buffer, the file and the stop flag under
 * mutex_, and all writing goes through WriteBuffered, so lines leave in the order they entered.
 * Destruction stops the thread first, then writes what is left.
 */
#include "server/ServerLog.h"

#include <chrono>
#include <ctime>

namespace hx::server {

namespace {

std::string Timestamp() {
    std::timespec now{};
    std::timespec_get(&now, TIME_UTC);
    std::tm utc{};
    gmtime_r(&now.tv_sec, &utc);
    char text[64];
    // Milliseconds are cut, not rounded: 1999999 ns shows as .001.
    std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d.%03ldZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  now.tv_nsec / 1000000);
    return text;
}

}  // namespace

// flusher_ is declared last in the class, so the mutex, buffer and flag exist before the thread
// uses them.
ServerLog::ServerLog() : flusher_([this] { FlushLoop(); }) {}

ServerLog::~ServerLog() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Joined without mutex_, which the flusher needs to leave its wait.
    flusher_.join();
    std::lock_guard lock(mutex_);
    WriteBuffered();
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void ServerLog::FlushLoop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // The wait releases mutex_; waking early only writes sooner.
        wake_.wait_for(lock, std::chrono::milliseconds(kFlushMillis));
        WriteBuffered();
    }
}

void ServerLog::WriteBuffered() {
    if (buffered_.empty()) {
        return;
    }
    std::FILE* out = file_ != nullptr ? file_ : stderr;
    std::fwrite(buffered_.data(), 1, buffered_.size(), out);
    std::fflush(out);
    buffered_.clear();
}

void ServerLog::Flush() {
    std::lock_guard lock(mutex_);
    WriteBuffered();
}

bool ServerLog::Open(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (file == nullptr) {
        return false;
    }
    std::lock_guard lock(mutex_);
    // Lines gathered so far still go to the old target.
    WriteBuffered();
    if (file_ != nullptr) {
        std::fclose(file_);
    }
    file_ = file;
    return true;
}

void ServerLog::SetObserver(std::function<void(std::string_view)> observer) {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

void ServerLog::Line(std::string_view text) {
    Add(text, true);
}

void ServerLog::Add(std::string_view text, bool now) {
    std::string line = Timestamp();
    line.push_back(' ');
    line.append(text);
    std::lock_guard lock(mutex_);
    buffered_.append(line).push_back('\n');
    // Past 64 KiB the caller writes the buffer itself, so a burst does not pile up until the
    // flusher's next round.
    if (now || buffered_.size() > 64 * 1024) {
        WriteBuffered();
    }
    if (observer_) {
        // Called with mutex_ held, so an observer that calls the log again would deadlock.
        observer_(line);
    }
}

void ServerLog::Request(std::uint64_t number, std::string_view path, int httpStatus, int code,
                        std::int64_t userId, double milliseconds) {
    char tail[96];
    std::snprintf(tail, sizeof(tail), " http=%d code=%d user=%lld %.2fms", httpStatus, code,
                  static_cast<long long>(userId), milliseconds);
    // Paths are shown quoted ("public/config " ends with its blank), control characters as '?'
    // so that no request can write a line of its own.
    std::string shown;
    for (char c : path.substr(0, 200)) {
        const auto byte = static_cast<unsigned char>(c);
        shown += byte < 0x20 || byte == 0x7f || c == '"' ? '?' : c;
    }
    std::string line = "#";
    line.append(std::to_string(number)).append(" \"").append(shown).append("\"").append(tail);
    Add(line, false);
}

}  // namespace hx::server
