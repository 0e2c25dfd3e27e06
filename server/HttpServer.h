// The game server's HTTP/1.1 side (Boost.Beast on Asio), event-driven: a fixed pool of threads,
// each running its own event loop over the connections given to it, reads requests, hands each
// whole request to the handler on that thread and writes the answer. A connection holds no
// thread while it waits for bytes, so thousands of idle or slow connections cost only their
// sockets and buffers. The handler runs in a RequestFiber: one that must wait for another
// thread (a write for its group's commit) suspends, and the loop serves its other connections
// until the handler is woken and goes on.
//
// Limits, each enforced before anything is buffered beyond it:
// - a request's header block (maxHeaderBytes) and body (maxBodyBytes, whatever the framing:
//   Content-Length or chunked): over it the answer is 431 or 413 and the connection closes;
// - deadlines: a kept-alive connection waits idleTimeout for the first byte of its next
//   request, then the whole header has headerTimeout, the whole body bodyTimeout and the
//   answer writeTimeout; a connection past its deadline is closed;
// - open connections: maxConnectionsPerAddress from one client address and maxConnections in
//   all (by default below the process's open-file limit); one more is closed at once.
// A connection from one of the `proxies` (a reverse proxy such as nginx in front of the server)
// is not counted against the per-address cap, and its requests' client address is the one the
// proxy names in "X-Real-IP" (another client's "X-Real-IP" is never read).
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
#include <vector>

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
    // Addresses of the reverse proxies in front of the server (exact texts, "127.0.0.1").
    std::vector<std::string> proxies;
};

// One request as the handler sees it.
struct HttpRequest {
    std::string_view method;  // "GET", "POST", ...
    std::string path;         // percent-decoded, without the query
    std::string body;
    std::string installKey;     // "X-Install-Key"
    std::string authorization;  // "Authorization"
    std::string remoteAddress;  // the client's: a proxy's "X-Real-IP", else the peer's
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
    // Lets the handlers begun finish (the suspended ones once woken), answers 503 to requests
    // that come meanwhile, closes every connection and joins the threads.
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
