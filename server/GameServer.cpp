#include "server/GameServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <ctime>

#include "server/FaqPage.h"

namespace hx::server {

namespace {

// cpp-httplib listens with a backlog of 5: many clients connecting at once would see their
// connections dropped and retried a second later. The listening socket is given a deeper one.
template <class Base>
class DeepBacklog : public Base {
  public:
    using Base::Base;
    void Deepen(int backlog) { ::listen(this->svr_sock_, backlog); }
};

constexpr int kListenBacklog = 1024;

}  // namespace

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
        http_.reset();
        api_.reset();
        store_.reset();
        return false;
    };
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
    if (tls_) {
        auto secure = std::make_unique<DeepBacklog<httplib::SSLServer>>(
            options_.certificate.c_str(), options_.privateKey.c_str());
        if (!secure->is_valid()) {
            return fail("cannot use the certificate " + options_.certificate.string() +
                        " with the key " + options_.privateKey.string());
        }
        http_ = std::move(secure);
    } else {
        http_ = std::make_unique<DeepBacklog<httplib::Server>>();
    }
    const auto threads = static_cast<std::size_t>(options_.threads);
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http_->set_tcp_nodelay(true);
    http_->set_keep_alive_max_count(100000);
    http_->set_payload_max_length(1024 * 1024);
    http_->Post(R"(/[\s\S]*)", [this](const httplib::Request& req, httplib::Response& res) {
        const std::uint64_t number = requests_.fetch_add(1) + 1;
        const auto started = std::chrono::steady_clock::now();
        ApiRequest request;
        request.path = req.path.size() > 1 ? req.path.substr(1) : std::string();
        request.body = req.body;
        request.installKey = req.get_header_value("X-Install-Key");
        request.authorization = req.get_header_value("Authorization");
        request.remoteAddress = req.remote_addr;
        ApiReply reply = api_->Handle(request);
        res.status = reply.httpStatus;
        res.set_content(std::move(reply.body), "application/json");
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
        log_.Request(number, request.path, reply.httpStatus, reply.code, reply.userId, ms);
        if (!reply.failure.empty()) {
            log_.Line("storage failure on \"" + request.path + "\": " + reply.failure);
        }
    });
    // The help service's FAQ page; the query (the player's identity) is not needed to serve it.
    http_->Get("/hxfaq/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(FaqPage(), "text/html; charset=utf-8");
    });
    // Answers that no endpoint made (unknown method, oversized body): a JSON envelope too.
    http_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) {
            res.set_content("{\"code\":" + std::to_string(res.status) + ",\"msg\":\"refused\"}",
                            "application/json");
        }
    });
    if (options_.port == 0) {
        port_ = http_->bind_to_any_port(options_.address);
    } else {
        port_ = http_->bind_to_port(options_.address, options_.port) ? options_.port : -1;
    }
    if (port_ <= 0) {
        port_ = 0;
        return fail("cannot listen on " + options_.address + ":" + std::to_string(options_.port));
    }
    if (tls_) {
        static_cast<DeepBacklog<httplib::SSLServer>*>(http_.get())->Deepen(kListenBacklog);
    } else {
        static_cast<DeepBacklog<httplib::Server>*>(http_.get())->Deepen(kListenBacklog);
    }
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    for (int i = 0; i < 5000 && !http_->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    running_ = true;
    log_.Line("listening on " + BaseUrl() + " (database " + options_.database.string() + ", " +
              std::to_string(options_.threads) + " threads)");
    return true;
}

void GameServer::Stop() {
    if (http_) {
        http_->stop();
    }
    if (thread_.joinable()) {
        thread_.join();
    }
    if (running_) {
        running_ = false;
        log_.Line("stopped after " + std::to_string(requests_.load()) + " requests");
    }
}

}  // namespace hx::server
