// The server executable as a child process of a test: started on a free loopback port over its
// own database (the port read from its first line), with its peak memory readable and killed
// when the object goes. Also raw sockets from any loopback address, for the tests that play a
// hostile client.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace hx::server::testing {

class ServerProcess {
  public:
    // Runs halvornix-server with the extra arguments; pid and port are 0 when it failed.
    ServerProcess(const std::filesystem::path& database, const std::filesystem::path& log,
                  const std::vector<std::string>& extra = {}) {
        int out[2];
        if (pipe(out) != 0) {
            return;
        }
        const std::string binary = std::string(HALVORNIX_BIN_DIR) + "/halvornix-server";
        std::vector<std::string> args = {binary,  "--port",    "0", "--database", database.string(),
                                         "--log", log.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const pid_t child = fork();
        if (child == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv;
            for (std::string& arg : args) {
                argv.push_back(arg.data());
            }
            argv.push_back(nullptr);
            execv(binary.c_str(), argv.data());
            _exit(127);
        }
        close(out[1]);
        std::string line;
        pollfd wait{out[0], POLLIN, 0};
        while (line.find('\n') == std::string::npos && poll(&wait, 1, 30000) > 0) {
            char buffer[256];
            const ssize_t got = read(out[0], buffer, sizeof(buffer));
            if (got <= 0) {
                break;
            }
            line.append(buffer, static_cast<std::size_t>(got));
        }
        close(out[0]);
        pid = child;
        const std::size_t colon = line.rfind(':');
        if (colon != std::string::npos) {
            port = std::atoi(line.c_str() + colon + 1);
        }
    }
    ~ServerProcess() { Kill(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    void Kill() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = 0;
        }
    }
    // The process's peak resident memory in bytes (VmHWM), 0 when unknown.
    std::size_t PeakMemory() const {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmHWM:", 0) == 0) {
                return std::strtoull(line.c_str() + 6, nullptr, 10) * 1024;
            }
        }
        return 0;
    }

    pid_t pid = 0;
    int port = 0;
};

// Raises the open-file limit to its hard limit (the child server inherits it); the new soft
// limit.
inline rlim_t RaiseFileLimit() {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    getrlimit(RLIMIT_NOFILE, &files);
    return files.rlim_cur;
}

// A TCP connection to the loopback port from the given loopback source address; -1 on failure.
inline int ConnectFrom(const std::string& source, int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, source.c_str(), &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    if (bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof(from)) != 0 ||
        connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof(to)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Sends all the bytes; false when the connection refuses them.
inline bool SendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// What arrives within the time: until the peer closes (`closed` set), or without `closed` until
// one whole answer (header and Content-Length body) is in; or until the time is up.
inline std::string ReadFor(int fd, int milliseconds, bool* closed = nullptr) {
    std::string got;
    if (closed != nullptr) {
        *closed = false;
    }
    pollfd wait{fd, POLLIN, 0};
    while (poll(&wait, 1, milliseconds) > 0) {
        char buffer[4096];
        const ssize_t n = recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0) {
            if (closed != nullptr) {
                *closed = true;
            }
            break;
        }
        got.append(buffer, static_cast<std::size_t>(n));
        // A caller that does not wait for the close stops after one whole answer.
        const std::size_t end = got.find("\r\n\r\n");
        if (closed == nullptr && end != std::string::npos) {
            const std::size_t length = got.find("Content-Length: ");
            const std::size_t body = length != std::string::npos && length < end
                                         ? std::strtoull(got.c_str() + length + 16, nullptr, 10)
                                         : 0;
            if (got.size() >= end + 4 + body) {
                break;
            }
        }
    }
    return got;
}

// Whether the peer closes the connection within the time (data before it is read and dropped).
inline bool ClosedWithin(int fd, int milliseconds) {
    bool closed = false;
    ReadFor(fd, milliseconds, &closed);
    return closed;
}

}  // namespace hx::server::testing
