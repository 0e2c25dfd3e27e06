/*
 * Builds the server in layers, the store, the API on top of it and the HTTP front last, and passes
 * requests through them. Start checks the options before it creates a layer, and a failure takes
 * down those already made. Serve then runs on the HTTP threads, several at once, turning a POST
 * into an ApiRequest and its reply into an HttpAnswer; a GET reaches only the FAQ page.
 */
#include "server/GameServer.h"

#include <arpa/inet.h>

#include <chrono>
#include <ctime>

#include "server/FaqPage.h"

namespace hx::server {

GameServer::GameServer(ServerOptions options) : options_(std::move(options)) {}

GameServer::~GameServer() {
    Stop();
}

bool GameServer::IsLoopback(const std::string& address) {
    if (address == "localhost" || address == "::1" || address == "[::1]") {
        return true;
    }
    in_addr ipv4{};
    if (inet_pton(AF_INET, address.c_str(), &ipv4) == 1) {
        return (ntohl(ipv4.s_addr) >> 24) == 127;
    }
    return false;
}

std::string GameServer::BaseUrl() const {
    std::string host = options_.address;
    if (host.find(':') != std::string::npos && host.front() != '[') {
        host = "[" + host + "]";
    }
    return std::string(tls_ ? "https://" : "http://") + host + ":" + std::to_string(port_) + "/";
}

bool GameServer::Start(std::string* error) {
    if (running_) {
        return true;
    }
    auto fail = [&](const std::string& why) {
        if (error != nullptr) {
            *error = why;
        }
        log_.Line("server not started: " + why);
        // http_ calls into api_, which was built on the store, so they go in the reverse order of
        // their making.
        http_.reset();
        api_.reset();
        store_.reset();
        return false;
    };
    // Either file alone turns TLS on, so a half-given pair is refused below instead of falling
    // back to plain HTTP.
    tls_ = !options_.certificate.empty() || !options_.privateKey.empty();
    if (tls_ && (options_.certificate.empty() || options_.privateKey.empty())) {
        return fail("TLS needs both a certificate and a private key");
    }
    if (!tls_ && !IsLoopback(options_.address)) {
        return fail("plain HTTP is served on loopback addresses only (" + options_.address +
                    " needs a certificate and a private key)");
    }
    if (options_.threads < 1 || options_.threads > 4096) {
        return fail("threads must be 1 to 4096");
    }
    // HttpServer narrows the port to an unsigned short, where 65536 would become 0 and bind any
    // free port.
    if (options_.port < 0 || options_.port > 65535) {
        return fail("port must be 0 to 65535");
    }
    if (options_.database.empty()) {
        return fail("no database file given");
    }
    if (!options_.logFile.empty() && !log_.Open(options_.logFile)) {
        return fail("cannot open the log file " + options_.logFile.string());
    }
    const Seeds& seeds = options_.seeds != nullptr ? *options_.seeds : ShippedSeeds();
    // An event entry that cannot be used is left out of the schedule with its reason.
    for (const std::string& line : seeds.eventErrors) {
        log_.Line(line);
    }
    try {
        store_ = std::make_unique<ServerStore>(options_.database, seeds);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    api_ = std::make_unique<ServerApi>(*store_, options_.appId);
    try {
        // The schedule's instance of this moment is in the database from the start on.
        store_->ScheduleEvents(static_cast<std::int64_t>(std::time(nullptr)) * 1000);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    http_ = std::make_unique<HttpServer>(options_.limits,
                                         [this](HttpRequest& request) { return Serve(request); });
    std::string listenError;
    if (!http_->Start(options_.address, options_.port, options_.threads, options_.certificate,
                      options_.privateKey, &listenError)) {
        return fail(listenError);
    }
    // With port 0 the system picks one, so the real number is read back before BaseUrl uses it.
    port_ = http_->Port();
    running_ = true;
    log_.Line("listening on " + BaseUrl() + " (database " + options_.database.string() + ", " +
              std::to_string(options_.threads) + " threads)");
    return true;
}

HttpAnswer GameServer::Serve(HttpRequest& http) {
    if (http.method == "GET") {
        // The help service's FAQ page; the query (the player's identity) is not needed to serve
        // it.
        if (http.path == "/hxfaq/") {
            return {200, FaqPage(), "text/html; charset=utf-8"};
        }
        return {404, R"({"code":404,"msg":"refused"})", "application/json"};
    }
    if (http.method != "POST") {
        return {404, R"({"code":404,"msg":"refused"})", "application/json"};
    }
    // fetch_add returns the count before the addition, so the first POST is number 1; other
    // methods are not counted.
    const std::uint64_t number = requests_.fetch_add(1) + 1;
    const auto started = std::chrono::steady_clock::now();
    ApiRequest request;
    // Drops the leading slash: "/a/b" becomes "a/b", and "/" alone an empty path.
    request.path = http.path.size() > 1 ? http.path.substr(1) : std::string();
    request.body = std::move(http.body);
    request.installKey = std::move(http.installKey);
    request.authorization = std::move(http.authorization);
    request.remoteAddress = std::move(http.remoteAddress);
    ApiReply reply = api_->Handle(request);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    log_.Request(number, request.path, reply.httpStatus, reply.code, reply.userId, ms);
    if (!reply.failure.empty()) {
        log_.Line("storage failure on \"" + request.path + "\": " + reply.failure);
    }
    return {reply.httpStatus, std::move(reply.body), "application/json"};
}

void GameServer::Stop() {
    // HttpServer::Stop waits for the handlers already begun, so the count logged below is final. A
    // second call, as from the destructor, logs nothing because running_ is already false.
    if (http_) {
        http_->Stop();
    }
    if (running_) {
        running_ = false;
        log_.Line("stopped after " + std::to_string(requests_.load()) + " requests");
    }
}

}  // namespace hx::server
