// The game server: the endpoints of ServerApi over HTTP (HttpServer: event-driven, with
// deadlines and limits on every read) with the state in SQLite. TCP_NODELAY is on (a small reply
// is not held back waiting for an ACK); connections are kept alive for many requests; a fixed
// pool of threads serves them, and a connection holds no thread while it waits. Plain HTTP binds
// only loopback addresses; any other address needs a certificate and key (TLS).
//
// The game runs one in its own process when no server is named (the embedded default); the
// executable halvornix-server runs it alone.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "server/HttpServer.h"
#include "server/ServerApi.h"
#include "server/ServerLog.h"
#include "server/ServerSeeds.h"
#include "server/ServerStore.h"

namespace hx::server {

struct ServerOptions {
    // The application id the clients must send; equals the game's default.
    static constexpr const char* kDefaultAppId = "2064";

    std::string address = "127.0.0.1";
    int port = 0;  // 0: any free port
    std::filesystem::path database;
    // Threads serving the connections and running the requests.
    int threads = 16;
    HttpLimits limits;
    std::string appId = kDefaultAppId;
    std::filesystem::path certificate;  // TLS when both are given
    std::filesystem::path privateKey;
    std::filesystem::path logFile;  // empty: stderr
    const Seeds* seeds = nullptr;   // nullptr: the shipped seeds
};

class GameServer {
  public:
    explicit GameServer(ServerOptions options);
    // Stops the server.
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Opens the database, binds and starts serving on its own threads. False with the reason
    // when the options, the database, the certificate or the address cannot be used.
    bool Start(std::string* error);
    // Stops accepting, finishes the requests being served and joins the threads.
    void Stop();
    bool Running() const { return running_; }

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>/" (https with TLS).
    std::string BaseUrl() const;
    ServerStore& Store() { return *store_; }
    ServerApi& Api() { return *api_; }
    ServerLog& Log() { return log_; }
    HttpServer& Http() { return *http_; }

    // Whether the text names a loopback address (127.0.0.0/8, ::1 or "localhost").
    static bool IsLoopback(const std::string& address);

  private:
    HttpAnswer Serve(HttpRequest& request);

    ServerOptions options_;
    ServerLog log_;
    std::unique_ptr<ServerStore> store_;
    std::unique_ptr<ServerApi> api_;
    std::unique_ptr<HttpServer> http_;
    std::atomic<std::uint64_t> requests_{0};
    std::atomic<bool> running_{false};
    int port_ = 0;
    bool tls_ = false;
};

}  // namespace hx::server
