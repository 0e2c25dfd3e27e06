// The game server alone: serves the game's endpoints until SIGINT or SIGTERM.
//
//   halvornix-server [--address A] [--port P] [--database FILE] [--threads N] [--app-id ID]
//                    [--cert FILE --key FILE] [--log FILE]
//
// Plain HTTP listens on 127.0.0.1 (or another loopback address); any other address needs
// --cert and --key, and is then served over TLS. Once listening it prints
// "halvornix-server: listening on <url>" on stdout (with the port chosen for --port 0).
#include <pthread.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "server/GameServer.h"

namespace {

std::string Usage() {
    std::string usage =
        "usage: halvornix-server [options]\n"
        "  --address A     address to listen on (default 127.0.0.1; others need --cert and "
        "--key)\n"
        "  --port P        port (default 8640; 0 picks a free one)\n"
        "  --database F    SQLite database file (default halvornix-server.sqlite3)\n";
    usage += "  --threads N     threads serving the connections and their requests (default " +
             std::to_string(hx::server::ServerOptions().threads) + ")\n";
    usage += "  --app-id ID     application id the clients send (default ";
    usage += hx::server::ServerOptions::kDefaultAppId;
    usage +=
        ")\n"
        "  --cert F        TLS certificate (PEM), with --key\n"
        "  --key F         TLS private key (PEM), with --cert\n"
        "  --log F         log file (default stderr)\n";
    return usage;
}

bool ParseInt(const std::string& text, int& out) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || value < 0 || value > 1'000'000) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    hx::server::ServerOptions options;
    options.port = 8640;
    options.database = "halvornix-server.sqlite3";
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            std::fputs(Usage().c_str(), stdout);
            return 0;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "halvornix-server: %s needs a value\n%s", flag.c_str(),
                         Usage().c_str());
            return 2;
        }
        const std::string value = argv[++i];
        if (flag == "--address") {
            options.address = value;
        } else if (flag == "--port") {
            if (!ParseInt(value, options.port)) {
                std::fprintf(stderr, "halvornix-server: bad --port %s\n", value.c_str());
                return 2;
            }
        } else if (flag == "--database") {
            options.database = value;
        } else if (flag == "--threads") {
            if (!ParseInt(value, options.threads)) {
                std::fprintf(stderr, "halvornix-server: bad --threads %s\n", value.c_str());
                return 2;
            }
        } else if (flag == "--app-id") {
            options.appId = value;
        } else if (flag == "--cert") {
            options.certificate = value;
        } else if (flag == "--key") {
            options.privateKey = value;
        } else if (flag == "--log") {
            options.logFile = value;
        } else {
            std::fprintf(stderr, "halvornix-server: unknown flag %s\n%s", flag.c_str(),
                         Usage().c_str());
            return 2;
        }
    }

    // Signals are taken by sigwait below, not by a handler in whichever thread they hit.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    hx::server::GameServer server(options);
    std::string error;
    if (!server.Start(&error)) {
        std::fprintf(stderr, "halvornix-server: %s\n", error.c_str());
        return 1;
    }
    std::printf("halvornix-server: listening on %s\n", server.BaseUrl().c_str());
    std::fflush(stdout);
    int received = 0;
    sigwait(&signals, &received);
    server.Stop();
    return 0;
}
