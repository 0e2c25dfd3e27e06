// The game server's HTTP/1.1 side (Boost.Beast on Asio), event-driven: a fixed pool of threads,
// each running its own event loop over the connections given to it, reads requests, hands each
// whole request to the handler on that thread and writes the answer. A connection holds no
// thread while it waits for bytes, so thousands of idle or slow connections cost only their
// sockets and buffers.
//
// Limits, each enforced before anything is buffered beyond it:
// - a request's header block (maxHeaderBytes) and body (maxBodyBytes, whatever the framing:
//   Content-Length or chunked): over it the answer is 431 or 413 and the connection closes;
// - deadlines: a kept-alive connection waits idleTimeout for the first byte of its next
//   request, then the whole header has headerTimeout, the whole body bodyTimeout and the
//   answer writeTimeout; a connection past its deadline is closed;
// - open connections: maxConnectionsPerAddress from one client address and maxConnections in
//   all (by default below the process's open-file limit); one more is closed at once.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>  // before Boost: Asio 1.74 uses std::exchange without it

namespace hx::server {

struct HttpLimits {
    std::size_t maxHeaderBytes = 16 * 1024;
    std::size_t maxBodyBytes = 1024 * 1024;
    std::chrono::milliseconds idleTimeout{60'000};
    std::chrono::milliseconds headerTimeout{10'000};
    std::chrono::milliseconds bodyTimeout{20'000};
    std::chrono::milliseconds writeTimeout{20'000};
    int maxConnectionsPerAddress = 128;
    // 0: the process's open-file limit less a reserve for the database, the log and the rest.
    int maxConnections = 0;
    int maxRequestsPerConnection = 100'000;
};

// One request as the handler sees it.
struct HttpRequest {
    std::string_view method;  // "GET", "POST", ...
    std::string path;         // percent-decoded, without the query
    std::string body;
    std::string installKey;     // "X-Install-Key"
    std::string authorization;  // "Authorization"
    std::string remoteAddress;
};

struct HttpAnswer {
    int status = 200;
    std::string body;
    std::string_view contentType = "application/json";
};

class HttpServer {
  public:
    using Handler = std::function<HttpAnswer(HttpRequest&)>;

    HttpServer(HttpLimits limits, Handler handler);
    // Stops the server.
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds the address and port (0: a free one) and starts `threads` threads serving it; TLS
    // when a certificate and key are given. False with the reason when it cannot.
    bool Start(const std::string& address, int port, int threads,
               const std::filesystem::path& certificate, const std::filesystem::path& privateKey,
               std::string* error);
    // Stops accepting, lets the handlers running finish, closes every connection and joins the
    // threads.
    void Stop();
    int Port() const { return port_; }
    // Connections open now (tests).
    int OpenConnections() const;
    // The connection limit in force (maxConnections, or the one derived from the open-file
    // limit).
    int MaxConnections() const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

}  // namespace hx::server
