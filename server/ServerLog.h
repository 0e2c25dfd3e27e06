// The server's log: one line per request (arrival number, path, reply code, account, time
// taken) and one per start, stop or failure. Request bodies and headers are never written, so
// install keys, tokens, device and platform ids stay out of it. Safe from any thread. Request
// lines are buffered and written by the log's own thread at most every kFlushMillis (a request
// never waits on the file); start, stop and failure lines are written at once.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace hx::server {

class ServerLog {
  public:
    static constexpr int kFlushMillis = 100;

    // Lines go to stderr until Open names a file.
    ServerLog();
    ~ServerLog();
    ServerLog(const ServerLog&) = delete;
    ServerLog& operator=(const ServerLog&) = delete;

    // Appends to the file (created when missing); false when it cannot be opened.
    bool Open(const std::filesystem::path& path);
    // Also hands every line to the observer (tests); an empty one removes it.
    void SetObserver(std::function<void(std::string_view)> observer);

    // Written at once (with every buffered line before it).
    void Line(std::string_view text);
    // Buffered.
    void Request(std::uint64_t number, std::string_view path, int httpStatus, int code,
                 std::int64_t userId, double milliseconds);
    // Writes the buffered lines now.
    void Flush();

  private:
    void Add(std::string_view text, bool now);
    void WriteBuffered();  // with mutex_ held
    void FlushLoop();

    std::mutex mutex_;
    std::FILE* file_ = nullptr;
    std::function<void(std::string_view)> observer_;
    std::string buffered_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread flusher_;
};

}  // namespace hx::server
