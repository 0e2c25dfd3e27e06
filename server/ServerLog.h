// The server's log: one line per request (arrival number, path, reply code, account, time
// taken) and one per start, stop or failure. Request bodies and headers are never written, so
// install keys, tokens, device and platform ids stay out of it. Safe from any thread.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace hx::server {

class ServerLog {
  public:
    // Lines go to stderr until Open names a file.
    ServerLog() = default;
    ~ServerLog();
    ServerLog(const ServerLog&) = delete;
    ServerLog& operator=(const ServerLog&) = delete;

    // Appends to the file (created when missing); false when it cannot be opened.
    bool Open(const std::filesystem::path& path);
    // Also hands every line to the observer (tests); an empty one removes it.
    void SetObserver(std::function<void(std::string_view)> observer);

    void Line(std::string_view text);
    void Request(std::uint64_t number, std::string_view path, int httpStatus, int code,
                 std::int64_t userId, double milliseconds);

  private:
    std::mutex mutex_;
    std::FILE* file_ = nullptr;
    std::function<void(std::string_view)> observer_;
};

}  // namespace hx::server
