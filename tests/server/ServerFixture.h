// A game server on loopback over its own database (TestDatabase: SQLite in a fresh folder per
// test, or a fresh PostgreSQL database) with a client for it; Restart stops the server and
// starts it again over the same database.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "server/GameServer.h"
#include "tests/server/ServerClient.h"
#include "tests/server/TestDatabase.h"

namespace hx::server::testing {

class ServerFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string name = "hx-server-";
        name += std::to_string(::getpid());
        name += '-';
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        name += test->test_suite_name();
        name += '-';
        name += test->name();
        dir = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        database = std::make_unique<TestDatabase>(dir);
        StartServer();
    }
    void TearDown() override {
        client.reset();
        server.reset();
        database.reset();
        std::filesystem::remove_all(dir);
    }
    // What a test changes in the options before the server starts.
    virtual void Configure(ServerOptions&) {}
    // What a test sets on the started server.
    virtual void Started(GameServer&) {}
    void StartServer() {
        ServerOptions options;
        options.database = database->Location();
        options.logFile = dir / "server.log";
        options.threads = 16;
        Configure(options);
        server = std::make_unique<GameServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        ASSERT_EQ(server->Store().Dialect(),
                  TestDatabase::Postgres() ? SqlDialect::Postgres : SqlDialect::Sqlite);
        Started(*server);
        client = std::make_unique<ServerClient>(server->Port());
    }
    void Restart() {
        client.reset();
        server.reset();
        StartServer();
    }

    std::filesystem::path dir;
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<GameServer> server;
    std::unique_ptr<ServerClient> client;
};

}  // namespace hx::server::testing
