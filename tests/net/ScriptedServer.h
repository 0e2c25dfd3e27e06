// A loopback HTTP server for tests of the game's client: cpp-httplib on 127.0.0.1 at a free
// port; every POST is recorded (path, body, the identity headers, arrival time) and answered
// by the test's script (by default: 404). The frame loop helpers that wait for replies are in
// tests/core/StepUntilAnswered.h.
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/app/App.h"
#include "engine/runtime/Runtime.h"
#include "tests/core/StepUntilAnswered.h"

namespace hx::testing {

class ScriptedServer {
  public:
    struct Received {
        std::string path;  // without the leading "/", decoded ("public/config ")
        std::string body;
        std::string installKey;
        std::string authorization;
        std::chrono::steady_clock::time_point when;
    };
    struct Reply {
        int status = 200;
        std::string body;
    };
    using Script = std::function<Reply(const Received&)>;

    // On a free port, or on the port given (a port a test had closed before).
    explicit ScriptedServer(int port = 0) {
        server_.set_tcp_nodelay(true);
        server_.Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            Received got{req.path.substr(1), req.body, req.get_header_value("X-Install-Key"),
                         req.get_header_value("Authorization"), std::chrono::steady_clock::now()};
            Script script;
            {
                std::lock_guard lock(mutex_);
                received_.push_back(got);
                script = script_;
            }
            Reply reply = script ? script(got) : Reply{404, ""};
            res.status = reply.status;
            res.set_content(reply.body, "application/json");
        });
        port_ = port == 0 ? server_.bind_to_any_port("127.0.0.1")
                          : (server_.bind_to_port("127.0.0.1", port) ? port : -1);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 5000 && !server_.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~ScriptedServer() {
        server_.stop();
        thread_.join();
    }

    // "http://127.0.0.1:<port>/"
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    void SetScript(Script script) {
        std::lock_guard lock(mutex_);
        script_ = std::move(script);
    }
    // Answers by path (decoded, without the leading "/"); other paths get 404.
    void SetAnswers(std::map<std::string, Reply> answers) {
        SetScript([answers = std::move(answers)](const Received& got) {
            auto found = answers.find(got.path);
            return found != answers.end() ? found->second : Reply{404, ""};
        });
    }
    std::vector<Received> Requests() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    int Count(std::string_view path) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& got : received_) {
            n += got.path == path ? 1 : 0;
        }
        return n;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        received_.clear();
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<Received> received_;
    Script script_;
};

// A loopback port that nothing listens on (it was free a moment ago).
inline int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);  // bound, never listening, now closed: connections are refused
    return port;
}

}  // namespace hx::testing
