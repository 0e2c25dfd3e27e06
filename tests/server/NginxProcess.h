// nginx of a test's or benchmark's own: a temporary prefix with its configuration, its master
// in the foreground as the program's child (ended with it, also when the program is killed),
// no root path and no system service. It serves the files of its www folder on a free loopback
// port (Port(); a worker per core, keep-alive, no access log) and whatever more the caller's
// configuration adds inside "http { }" (upstreams of game servers, more servers). Without an
// nginx program Missing() says why. Also the small process helpers the tests and the bench
// share.
#pragma once

#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace hx::server::testing {

// Where an installed program is: on the PATH or in the usual sbin folders.
inline std::optional<std::filesystem::path> FindProgram(const std::string& name) {
    std::vector<std::filesystem::path> folders;
    if (const char* path = std::getenv("PATH")) {
        std::stringstream list(path);
        std::string folder;
        while (std::getline(list, folder, ':')) {
            if (!folder.empty()) {
                folders.emplace_back(folder);
            }
        }
    }
    for (const char* folder : {"/usr/sbin", "/usr/local/sbin", "/usr/local/nginx/sbin"}) {
        folders.emplace_back(folder);
    }
    for (const std::filesystem::path& folder : folders) {
        const std::filesystem::path program = folder / name;
        if (::access(program.c_str(), X_OK) == 0) {
            return program;
        }
    }
    return std::nullopt;
}

// What a shell command writes on its standard output.
inline std::string CommandOutput(const std::string& command) {
    std::string out;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
            out.append(buffer, n);
        }
        ::pclose(pipe);
    }
    return out;
}

// A loopback port nobody listens on at the moment.
inline int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return port;
}

// Writes the file, readable by everyone (nginx's workers may run as another user).
inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    std::filesystem::permissions(
        path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read | std::filesystem::perms::others_read);
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class NginxProcess {
  public:
    // More of the configuration inside "http { }", made for each try to start (ports taken by
    // another program meanwhile make nginx fail, and the next try picks new ones); `dir` is the
    // prefix.
    using Extra = std::function<std::string(const std::filesystem::path& dir)>;

    explicit NginxProcess(const std::string& name, Extra extra = {}) : extra_(std::move(extra)) {
        namespace fs = std::filesystem;
        const std::optional<fs::path> program = FindProgram("nginx");
        if (!program) {
            missing_ = "no nginx program on the PATH or in /usr/sbin, /usr/local/sbin";
            return;
        }
        build_ = CommandOutput(program->string() + " -V 2>&1");
        if (const std::size_t at = build_.find("nginx/"); at != std::string::npos) {
            version_ = build_.substr(at, build_.find_first_of(" \n", at) - at);
        }
        dir_ = fs::temp_directory_path() / (name + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "www");
        fs::create_directories(dir_ / "temp");
        // The workers may run as another user (under root): the folders must be readable.
        for (const fs::path& folder : {dir_, dir_ / "www"}) {
            fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
        }
        Serve("ready", "ready");
        for (int attempt = 0; attempt < 3 && pid_ <= 0; ++attempt) {
            Start(*program);
        }
    }
    ~NginxProcess() { Stop(); }
    NginxProcess(const NginxProcess&) = delete;
    NginxProcess& operator=(const NginxProcess&) = delete;

    bool Running() const { return pid_ > 0; }
    int Port() const { return port_; }
    const std::filesystem::path& Dir() const { return dir_; }
    // Why there is no nginx running (empty while it runs).
    const std::string& Missing() const { return missing_; }
    const std::string& Version() const { return version_; }
    // Serves `text` as /<name> from now on.
    void Serve(const std::string& name, const std::string& text) const {
        WriteFile(dir_ / "www" / name, text);
    }
    // Checks a configuration file with `nginx -t` (the prefix is this one's): "" when good,
    // else what nginx said.
    std::string Check(const std::filesystem::path& config) const {
        const std::optional<std::filesystem::path> program = FindProgram("nginx");
        if (!program) {
            return missing_;
        }
        const std::string out =
            CommandOutput(program->string() + " -t -p " + dir_.string() + "/ -e " +
                          (dir_ / "check.log").string() + " -c " + config.string() + " 2>&1");
        return out.find("test is successful") != std::string::npos ? std::string() : out;
    }
    // The settings every configuration here starts its "http { }" with: temporary folders
    // inside the prefix, no access log.
    std::string HttpBasics() const {
        const std::filesystem::path temp = dir_ / "temp";
        std::string config = "  access_log off;\n";
        config.append("  client_body_temp_path ").append((temp / "body").string()).append(";\n");
        // Temporary folders of the modules this nginx holds.
        for (const char* module : {"proxy", "fastcgi", "uwsgi", "scgi"}) {
            std::string without = "--without-http_";
            without.append(module).append("_module");
            if (build_.find(without) == std::string::npos) {
                config.append("  ").append(module).append("_temp_path ");
                config.append((temp / module).string()).append(";\n");
            }
        }
        return config;
    }

  private:
    void Start(const std::filesystem::path& program) {
        port_ = FreeLoopbackPort();
        std::string config = "daemon off;\nmaster_process on;\nworker_processes auto;\n";
        config.append("pid ").append((dir_ / "nginx.pid").string()).append(";\n");
        config.append("error_log ").append((dir_ / "error.log").string()).append(" warn;\n");
        config += "events { worker_connections 4096; }\nhttp {\n";
        config += HttpBasics();
        config += "  sendfile on;\n  tcp_nopush on;\n  tcp_nodelay on;\n";
        config += "  keepalive_timeout 60s;\n  keepalive_requests 100000;\n";
        config += "  types { application/json json; text/html html; }\n";
        config += "  default_type application/octet-stream;\n";
        config.append("  server {\n    listen 127.0.0.1:").append(std::to_string(port_));
        config.append(";\n    root ").append((dir_ / "www").string()).append(";\n  }\n");
        if (extra_) {
            config += extra_(dir_);
        }
        config += "}\n";
        const std::filesystem::path configFile = dir_ / "nginx.conf";
        WriteFile(configFile, config);
        const std::string prefix = dir_.string() + "/";
        const std::string errorLog = (dir_ / "error.log").string();
        const pid_t child = ::fork();
        if (child == 0) {
            // The master ends with the program, even when it is killed (the signal follows the
            // forking thread).
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::execl(program.c_str(), "nginx", "-p", prefix.c_str(), "-e", errorLog.c_str(), "-c",
                    configFile.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (child < 0) {
            missing_ = "cannot start nginx";
            return;
        }
        // Ready once it answers; a master that exits has failed (its log says why).
        httplib::Client probe("127.0.0.1", port_);
        for (int i = 0; i < 1000; ++i) {
            int status = 0;
            if (::waitpid(child, &status, WNOHANG) == child) {
                missing_ = "nginx did not start: " + ReadFile(errorLog);
                return;
            }
            if (auto reply = probe.Get("/ready"); reply && reply->status == 200) {
                pid_ = child;
                missing_.clear();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(child, SIGTERM);
        ::waitpid(child, nullptr, 0);
        missing_ = "nginx did not answer on its port";
    }

    void Stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);  // the master stops its workers
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        if (!dir_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(dir_, ignored);
        }
    }

    Extra extra_;
    std::filesystem::path dir_;
    std::string build_;
    pid_t pid_ = -1;
    int port_ = 0;
    std::string missing_;
    std::string version_;
};

}  // namespace hx::server::testing
