// The database a server test runs on. By default a SQLite file in the test's folder. When the
// environment names a PostgreSQL cluster (HALVORNIX_TEST_POSTGRES: the file holding its URL,
// written by scripts/postgres-cluster when CTest starts the cluster), a database of its own on
// that cluster, made for the test and dropped after it: the same suite then runs on
// PostgreSQL.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "server/PostgresConnection.h"

namespace hx::server::testing {

class TestDatabase {
  public:
    // The cluster's URL (its maintenance database) when the tests run on PostgreSQL, else "".
    static const std::string& ClusterUrl() {
        static const std::string url = [] {
            std::string text;
            if (const char* file = std::getenv("HALVORNIX_TEST_POSTGRES")) {
                std::ifstream in(file);
                std::getline(in, text);
            }
            return text;
        }();
        return url;
    }
    static bool Postgres() { return !ClusterUrl().empty(); }

    // A fresh database: the file `dir`/`name` (removed with the folder by the test), or a new
    // PostgreSQL database (dropped by the destructor).
    explicit TestDatabase(const std::filesystem::path& dir,
                          const std::string& name = "server.sqlite3") {
        if (!Postgres()) {
            location_ = (dir / name).string();
            return;
        }
        static std::atomic<int> made{0};
        database_ = "hx_test_" + std::to_string(::getpid()) + "_" + std::to_string(++made);
        PostgresConnection cluster(ClusterUrl());
        cluster.Exec(("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)").c_str());
        cluster.Exec(("CREATE DATABASE " + database_).c_str());
        location_ = WithDatabase(ClusterUrl(), database_);
    }
    ~TestDatabase() {
        if (database_.empty()) {
            return;
        }
        try {
            PostgresConnection cluster(ClusterUrl());
            cluster.Exec(("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)").c_str());
        } catch (const StoreError& error) {
            ADD_FAILURE() << "the test database " << database_ << " stays: " << error.what();
        }
    }
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // What the server's --database takes.
    const std::string& Location() const { return location_; }

    // The URL with its database (the path after the host) replaced.
    static std::string WithDatabase(const std::string& url, const std::string& database) {
        const std::size_t host = url.find("://");
        const std::size_t path = url.find('/', host == std::string::npos ? 0 : host + 3);
        const std::size_t query = url.find('?', path);
        std::string out = url.substr(0, path) + "/" + database;
        if (query != std::string::npos) {
            out += url.substr(query);
        }
        return out;
    }

  private:
    std::string location_;
    std::string database_;
};

}  // namespace hx::server::testing
