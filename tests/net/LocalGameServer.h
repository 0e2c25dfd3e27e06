// The real game server for a client test: on loopback, over its own database in a fresh folder
// beside the test's data folder, answering on a clock the test sets (`now`, Unix seconds).
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "server/GameServer.h"

namespace hx::testing {

class LocalGameServer {
  public:
    // Starts the server in the folder "<data folder name>-server"; a failure fails the test.
    void Start(const std::filesystem::path& iDataDir, int iThreads = 4) {
        dir = std::filesystem::temp_directory_path() /
              std::filesystem::path(iDataDir.filename().string() + "-server");
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        server::ServerOptions options;
        options.database = dir / "server.sqlite3";
        options.logFile = dir / "server.log";
        options.threads = iThreads;
        game = std::make_unique<server::GameServer>(options);
        std::string error;
        ASSERT_TRUE(game->Start(&error)) << error;
        game->Api().SetClock([this] { return now.load(); });
    }
    void Stop() {
        game.reset();
        if (!dir.empty()) {
            std::filesystem::remove_all(dir);
        }
    }
    ~LocalGameServer() { Stop(); }

    std::filesystem::path dir;
    std::unique_ptr<server::GameServer> game;
    std::atomic<std::int64_t> now{0};
};

}  // namespace hx::testing
